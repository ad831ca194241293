#pragma once
// The entries of the trials, their result and the compensations: the
// set-up Init runs and the update the chain runs for each of its types,
// with the compensation texts' reading and the rule that decides which of
// them may run. A nested class of the screen, so it reaches the screen's
// state through s.

#include <optional>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Trials {
  SubForm& s;

  void init();
  bool update();
  // The family's share of Draw6: the list and the result
  // (SubFormDrawTrial.cpp).
  void draw(orvel::Graphics& g);
  void drawList(orvel::Graphics& g);
  void drawResult(orvel::Graphics& g);

  // A compensation text read: the script row, the texts joined by tabs and
  // the numbers (texts and numbers null when the text has no such part).
  struct Compensation {
    IntArray script;
    String texts;
    IntArray numbers;
  };
  // "script|texts|numbers": the script and the numbers are integers
  // separated by ",", the texts are separated by "," and joined by tabs,
  // a tab going before an element only when the joined text is not empty;
  // every element is trimmed and a fourth part or more is ignored. A script
  // or number element that is no decimal integer fails
  // (FormatException).
  static Compensation ParseCompensation(const String& text);
  // The script row a compensation may run, with its references to the
  // numbers resolved: only the gift commands listed in SubFormTrial.cpp,
  // each with its arguments within their bounds and naming records that
  // exist.
  // None, with the reason in why, for any other row.
  static std::optional<IntArray> CheckCompensation(const Compensation& gift, String& why);

  // The trial list (200).
  void initList();
  bool updateList();
  // The result of a series (201).
  void initResult();
  bool updateResult();
  // One step of the result's reveal and its medal counter.
  void revealStep();
  // Ends the series: the prize event by the number achieved, the wait for
  // the next series.
  bool finishSeries();
  // The compensations (202): runs the first text, or saves and closes.
  bool updateCompensation();
  // Runs one compensation text when its rule allows it; logs what it runs
  // and what it refuses.
  static void runCompensation(const String& text);
};

}  // namespace game
