#pragma once
// The entries of the lottery: the set-up Init runs, the update the chain
// runs for each of its types and the drawing of both screens
// (SubFormDrawLottery.cpp), with the draw, the payment, the prizes' fall
// and hand-over and the sample carousel. A nested class of the screen, so
// it reaches the screen's state through s.
//
// The samples load and the prizes are drawn on the screen's worker. A draw
// is paid and saved in the update that takes its prizes, with them in the
// gift buffer, and each prize leaves the buffer as it reaches the
// belongings.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class DataPack;
class LotData;

struct SubForm::Lottery {
  SubForm& s;

  // The payment kinds of the rows of qlist3_ {kind, count}.
  static constexpr int32_t PAY_POINT = 0;
  static constexpr int32_t PAY_MEDAL = 1;
  static constexpr int32_t PAY_TICKET = 2;
  // The containers of the roulette, each {16 x number, open counter, rare
  // mark, lucky mark}.
  static constexpr int32_t CONTAINERS = 12;
  static constexpr int32_t CONTAINER_OPEN = 1;
  static constexpr int32_t CONTAINER_RARE = 2;
  static constexpr int32_t CONTAINER_LUCKY = 3;
  // Pools drawn for one prize at most while they give no model.
  static constexpr int32_t MODEL_TRIES_MAX = 100;
  // The sample draw's tries at most.
  static constexpr int32_t SAMPLE_TRIES_MAX = 1000;

  void init();
  bool update();
  void draw(orvel::Graphics& g);

  // One random prize of lot. The bonus (long option 2, else 0) goes with
  // every prize of a premium lot (rare_ above 0) and with the lucky ones of
  // an ordinary lot. The aircraft lot draws an aircraft; the others a part
  // (always on the parts lot, else one time in four) or an item: a seed, an
  // egg, a tool or, seven times in ten, a material; lucky draws premium
  // pools. Unless a sample, the instance gets a random quality with the
  // bonus (a part also its attribute, a chance of 30 in 100). A lucky prize
  // no rarer than its lot (parts and items: not rare at all) and of a value
  // the player has reached rises one grade, to 3 (items 2). Option 1 is
  // the quality, an aircraft's option 2 its picture's width in steps of 5.
  // Raises InvalidOperationException when MODEL_TRIES_MAX pools gave no
  // model.
  static std::shared_ptr<DataPack> MakeLotteryItem(const LotData& lot, bool lucky, bool sample);
  std::shared_ptr<DataPack> MakeLotteryItem(bool lucky, bool sample) const;
  // The samples by their keys: draws until stop answers true once 8
  // samples (or 3 after 100 draws) are in, at most 1000 draws; a key held
  // already keeps its sample, a draw that fails is counted and skipped.
  // Once gone answers true the draw ends at once.
  using SampleMap = std::map<int32_t, std::shared_ptr<DataPack>>;
  using SampleDraw = std::function<std::shared_ptr<DataPack>()>;
  static SampleMap DrawSamples(const SampleDraw& draw, const std::function<bool()>& stop,
                               const std::function<bool()>& gone = {});
  // One sample of lot: a prize drawn lucky one time in two, without its
  // random qualities.
  static std::shared_ptr<DataPack> MakeLotterySampleItem(const LotData& lot);
  // The worker's body of the sample draw: lotSampleList_ of the screen.
  static void MakeLotterySample(ThreadFrame& frame);
  // The key of a sample: parts by model id + 1000, aircraft by model id,
  // items by item id; 0 for another kind.
  static int32_t SampleKey(const DataPack& prize);
  // The worker's body of the draw (THMODE_LOTTERY): a prize for each slot
  // of list2_ in ascending order, lucky by the slot's mark in qlist1_, the
  // new aircraft's pictures loaded (on the UI thread, waited for), then,
  // written at the end only, lotteryGroups_ (one group per prize on the
  // aircraft lot, else one group) and an empty lotteryFalling_.
  static void DrawLottery(ThreadFrame& frame);

  // Prepares a draw of the chosen row's count: containers, lucky marks and
  // the roulette's first choice.
  void lotteryDecide();
  // Starts the draw of the chosen containers on the worker.
  void lotteryRun();
  // The draw's outcome taken: the prizes into the gift buffer, the
  // containers opened, the price paid and the game saved with them.
  bool lotteryDrawn();
  // A draw that failed pays nothing: back to the choice (a free draw
  // leaves the screen).
  void lotteryFailed();
  void MakeLotterySampleComplete();
  // Fills the empty sample slots, each weighed against the slots shown.
  void UpdateLotterySampleIndices();

  // The count of the chosen payment row (1 without rows).
  int32_t count() const;
  // The most draws the chosen payment row allows.
  int32_t maxCount() const;

 private:
  void initSelect();
  bool updateSelect();
  void initLottery();
  bool updateLottery();
  // The lottery's pictures afresh; none when the pack does not load.
  void loadResource(const String& imgList);
  void renderSelectBackground();
  bool updateChoosing();
  // The checks of the price and the hangar before a draw; true when it
  // goes on.
  bool checkPrice();
  void cancel();
  void leave();
  // One step of the fall; true when the step ended the fall.
  bool stepFall();
  void stepDrop(LotteryDrop& drop, int32_t index, int32_t count);
  void handOver();
  void stepDust();
  void rotateSamples();
  bool airplaneLot() const;

  // The drawing (SubFormDrawLottery.cpp); tick is true on the first draw
  // of a logic frame, the only one that advances the drawing's counters.
  void drawSelect(orvel::Graphics& g, bool tick);
  void drawSelectCard(orvel::Graphics& g, const LotData* lot, int32_t x, int32_t y, int32_t w, int32_t h,
                      int32_t column, int32_t row);
  void drawSelectCardInside(orvel::Graphics& g, const LotData* lot, int32_t x, int32_t y, int32_t w, int32_t h,
                            int32_t column, int32_t row);
  // The stage; whether the panel may show (false while the screen opens).
  bool drawStage(orvel::Graphics& g, bool tick);
  void drawRope(orvel::Graphics& g, int32_t k, int32_t x0, int32_t ground, bool tick);
  void drawPrize(orvel::Graphics& g, LotteryDrop& drop, int32_t ground);
  void drawNewPlaneLight(orvel::Graphics& g, const DataPack& prize, int32_t X, int32_t Y, int32_t ry, int32_t t7);
  void drawOverlays(orvel::Graphics& g, bool active, bool tick);
  void drawCounters(orvel::Graphics& g);
  void drawPanel(orvel::Graphics& g, bool tick);
  void drawSample(orvel::Graphics& g, int32_t i, int32_t vx, int32_t vr, int32_t top);
  void drawPayRows(orvel::Graphics& g, const WindowBox& b, int32_t bt);
  void drawPrizeBox(orvel::Graphics& g);
  void drawPullButton(orvel::Graphics& g);
};

}  // namespace game
