#pragma once
// The state of the localisation service, shared by its sources.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/lang/Language.h"
#include "framework/lang/TextRegex.h"

namespace orvel::detail {

// One force-translation rule: a pattern and the Japanese source of its
// replacement.
struct ForceRule {
  String pattern;
  String replacement;
  std::shared_ptr<const TextRegex> regex;
};
using ForceRules = std::vector<ForceRule>;

struct LanguageState {
  std::atomic<int32_t> language{-1};
  std::atomic<int32_t> priorityLanguage{-1};
  std::atomic<bool> translateEnable{true};
  std::atomic<bool> internalTranslateEnable{true};
  std::atomic<bool> unicodeToChanakyaEnable{true};
  std::atomic<bool> initialized{false};
  std::atomic<bool> forceTranslateEnable{false};
  std::atomic<int32_t> newState{Language::LANGUAGENEW_STATE_INIT};
  std::atomic<int32_t> newFrame{0};

  // Guards every reference below; readers copy the reference and let go.
  mutable std::mutex mutex;
  LanguageConfigPtr langConfig;
  Array<StringArray> systemLangPackFiles;
  Array<StringArray> disableLangPackFiles;
  std::vector<LanguageConfig::SettingsPtr> systemLangPackSettings;
  std::shared_ptr<const std::unordered_map<std::u16string, LangPackFormat>> langPackFormats;
  String joystickEmulation;
  TextTable textTable;
  TextRows softlabelTable;
  TextTable builtInTextTable;
  std::shared_ptr<const ForceRules> forceRules;
  std::function<void()> translateTableMethod;
  std::shared_ptr<LanguagePackSource> hooks;
  std::function<int32_t()> lastInputDevice;
  std::function<bool()> glyphsShown;
};

LanguageState& LangState();

// The source over the pack code's installed pack and built-in tables; each
// call also installs the pack code's hooks into Language
// (LanguagePack::Hooks()). Hooks() makes it when no source is set.
std::shared_ptr<LanguagePackSource> MakeInstalledPack();
// Clears the source when it is the one MakeInstalledPack made (a source a
// test set stays), so the next look-up makes it and installs the hooks
// again. LanguagePack::ResetForTest calls it after emptying the hooks.
void DropInstalledPack();

// An error dialog of the localisation. The message is a failure's text,
// which may come from a pack file: its tabs become spaces, so it can never
// carry a link.
void ShowErrorDialog(const String& title, const String& message);

// Copies of the references under the lock.
std::shared_ptr<LanguagePackSource> Hooks();
int32_t LastInputDevice();

// Table rows from the lines of a table file: each line cut at every tab,
// cells not trimmed; with `lineFeedEscapes` every backslash and "n" pair
// becomes a line feed first.
TextRows TableRows(const StringArray& lines, bool lineFeedEscapes);

}  // namespace orvel::detail
