// The installed language pack and the built-in tables as the look-up sees
// them, and the pack code's hooks into Language.

#include <mutex>

#include "framework/app/Dialog.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/lang/BuiltinLanguage.h"
#include "framework/lang/LanguagePack.h"
#include "framework/lang/LanguageState.h"

namespace orvel::detail {

namespace {

// Look-ups go through a source object that holds no pack state of its own and asks LanguagePack
// and BuiltinLanguage on each call. The two built-in tables are the exception: they are kept in
// converted form until the pack code hands out another table object. Control also runs the other
// way, because making the source fills LanguagePack's hooks with lambdas that call Language, which
// lets a pack change empty caches and reload tables. Dropping the source removes it from the
// shared language state under that state's mutex.
TextRows ToTextRows(const BuiltinLanguage::Rows& rows) {
  TextRows out(static_cast<int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) out[static_cast<int32_t>(i)] = StringArray::From(rows[i]);
  return out;
}

// Converts a built-in table once per table object the pack code hands out.
class ConvertedTable {
 public:
  TextRows Get(const std::shared_ptr<const BuiltinLanguage::Rows>& rows) {
    std::lock_guard lock(mutex_);
    // Comparing pointers is the whole test for a new table. Holding source_ keeps the old table
    // alive, so a new one cannot reuse its address and be taken for it; a table edited in place
    // would go unnoticed.
    if (rows != source_) {
      source_ = rows;
      converted_ = rows ? ToTextRows(*rows) : TextRows();
    }
    return converted_;
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<const BuiltinLanguage::Rows> source_;
  TextRows converted_;
};

class InstalledPack final : public LanguagePackSource {
 public:
  bool PackLoaded() const override { return LanguagePack::Loaded(); }
  String PackCode() const override {
    const String code = LanguagePack::Code();
    return code.IsNull() ? String(u"") : code;
  }
  int32_t PackScale() const override { return LanguagePack::Scale(); }
  bool PackDefines(const String& text) const override { return LanguagePack::IsDefinedByPack(text); }
  TextRows BuiltInTranslateTable() const override { return translate_.Get(BuiltinLanguage::BUILTIN_TRANSLATE_TABLE()); }
  TextRows BuiltInSoftLabelTable() const override { return softLabel_.Get(BuiltinLanguage::BUILTIN_SOFTLABEL_TABLE()); }
  String TranslateBuiltInMultiLangText(const String& text) const override {
    String to;
    // The out-parameter counts only when the call reports success. A null result therefore means
    // "no translation" and stays distinct from an empty one.
    return BuiltinLanguage::TranslateBuiltInMultiLangText(text, to) ? to : String();
  }
  bool HasConsoleTexts() const override { return !BuiltinLanguage::BUILTIN_CONSOLE_TABLE().empty(); }
  String ConsoleText(const String& key) const override { return BuiltinLanguage::ConsoleText(key); }
  LangPackInfo GetLanguagePackInfo(JarInflater& archive, const String& file) override {
    const LanguagePackInfo info = LanguagePack::GetLanguagePackInfo(archive.GetData(file));
    // The braces fill LangPackInfo by position, so this order has to follow that type's fields.
    return {info.Title, info.Code, info.Author};
  }
  bool SetLanguagePack(const String& name, const String& /*path*/, bool save) override {
    // The path is dropped and no bytes are passed, so the name alone has to tell the pack code
    // what to load.
    return LanguagePack::SetLanguagePack(name, ByteArray(), save);
  }
  void MakeBuiltInMultiLangTable() override { BuiltinLanguage::MakeBuiltInMultiLangTable(); }

 private:
  // Mutable because the const getters fill these caches; each one guards itself with its own
  // mutex.
  mutable ConvertedTable translate_;
  mutable ConvertedTable softLabel_;
};

}  // namespace

void ShowErrorDialog(const String& title, const String& message) {
  std::u16string text = message.IsNull() ? std::u16string() : message.Units();
  for (char16_t& c : text) {
    if (c == u'\t') c = u' ';
  }
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_ERROR, title);
  dialog->SetText(String(std::move(text)));
  dialog->Show();
}

std::shared_ptr<LanguagePackSource> MakeInstalledPack() {
  // Each source made installs the hooks: a reset of the pack code empties
  // them and drops the source, so the next look-up makes both again.
  LanguagePackHooks& h = LanguagePack::Hooks();
  // The lambdas capture nothing, so they stay valid however long the hooks live. currentLanguage
  // and measureWidth are not assigned here: while they are empty, CurrentLanguage falls back to
  // Language::Get() and MeasuredScale finds no reason to shrink the text.
  h.setPriorityLanguage = [](int32_t language) { Language::SetPriorityLanguage(language); };
  h.initialized = [] { return Language::Initialized(); };
  h.emptyGameTables = [] {
    Language::ClearSoftLabelTable();
    Language::ClearTextTable();
  };
  h.loadTranslateTable = [] { Language::LoadTranslateTable(); };
  h.setSoftLabelTable = [](const Array<StringArray>& rows) { Language::SetSoftLabelTable(rows); };
  h.setTextTable = [](const Array<StringArray>& rows) { Language::SetTextTable(rows); };
  h.clearCache = [] { Language::ClearCache(); };
  h.joystickEmulation = [] { return Language::IsJoystickEmulation(); };
  h.builtInTableChanged = [] { Language::ResetBuiltInTextTable(); };
  h.showError = [](const String& title, const String& message) { ShowErrorDialog(title, message); };
  return std::make_shared<InstalledPack>();
}

void DropInstalledPack() {
  std::lock_guard lock(LangState().mutex);
  // The type check leaves a source of another class in place, and an empty slot passes through as
  // a null cast.
  if (dynamic_cast<const InstalledPack*>(LangState().hooks.get()) != nullptr) LangState().hooks = nullptr;
}

}  // namespace orvel::detail
