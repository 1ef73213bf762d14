#pragma once
// The keyed text table. One live component parses the table (a JSON text asset of the form
// {"Text": {key: text}}) once per run and picks the language; every caller then reads texts through
// the static Get. Chinese texts live under key + "_cn" and there is no fallback to the base text.
//
// Codes inside texts: the two characters '\' 'n' become a line break, "{x}" takes the one value a
// caller may pass, and any other "{Key}" is replaced by the text of Key. References are resolved
// with a bound: a reference that would lead back into a key being resolved (a content mistake) is
// left in the text as it stands and logged once per key.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"

namespace Frostline::Utility {

class TextData : public Engine::Behaviour {
 public:
  FL_FIELDS(_Json)
  // Nesting bound of one resolution pass; deeper references are taken up by a shallower level.
  static constexpr int MaxDepth = 16;

  // Content path of the table, relative to the content folder.
  static constexpr const char* DefaultTable = "Texts/TextData.json";
  std::string _Json = DefaultTable;

  // The text for `name` in the device's language, with its codes resolved; empty when the table is
  // not parsed or the key is missing. Only the first value is used (for "{x}").
  static std::string Get(const std::string& name, const std::vector<Engine::FormatArg>& args = {});
  template <class T>
  static std::string Get(const std::string& name, const T& value) {
    return Get(name, std::vector<Engine::FormatArg>{Engine::detail::ToFormatArg(value)});
  }
  static std::string ReplaceEnterCode(std::string text);
  static std::string ReplaceVariable(std::string text);

  // Parses a table text into the shared state (members other than "Text" and non-string texts are
  // skipped); false on malformed JSON, which leaves the table unparsed.
  static bool Parse(const std::string& json);
  static bool IsParsed() { return parsed_; }
  static bool IsChinese() { return _LanguageCode == "_cn"; }
  static const std::string& LanguageCode() { return _LanguageCode; }
  static TextData* Instance() { return _Instance.Get(); }

  // Font key of the Chinese label font (empty unless the device is Chinese).
  static const std::string& ChineseFont() { return _TMP_FontAsset; }
  // Font key for plain UI labels; nothing in the game sets it.
  static const std::string& PlainFont() { return _FontAsset; }
  static void SetPlainFont(std::string font) { _FontAsset = std::move(font); }

  // Forgets the table, the language and the live instance (tools and tests run several "runs").
  static void ResetForRun();

  // The Chinese label font (the engine's built-in Chinese face).
  static constexpr const char* ChineseFontKey = "Chinese";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::string Resolve(std::string text, std::vector<std::string>& stack);
  static std::string Lookup(const std::string& name, const std::vector<Engine::FormatArg>* args,
                            std::vector<std::string>& stack);

  static inline Engine::Ref<TextData> _Instance;
  static inline std::map<std::string, std::string, std::less<>> _Data;
  static inline bool parsed_ = false;
  static inline std::string _LanguageCode;
  static inline std::string _TMP_FontAsset;
  static inline std::string _FontAsset;
  static inline std::set<std::string, std::less<>> loggedCycles_;
};

}  // namespace Frostline::Utility
