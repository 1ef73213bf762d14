/*
 * Loads a table of texts into static state and expands the codes inside them. Awake registers the
 * live component, parses the table if no earlier one did, and sets the key suffix for the
 * language. Get then goes through Lookup, which fetches one entry, and Resolve, which calls Lookup
 * again for each reference it finds. The two share a stack of the keys now being expanded, which
 * is how a reference back into one of them is noticed.
 */
#include "game/core/TextData.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/AppLanguage.h"

namespace Frostline::Utility {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Steps over the inserted text, so a replacement that contains `from` is not replaced again.
    pos += to.size();
  }
}

}  // namespace

bool TextData::Parse(const std::string& json) {
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Engine::Log::Error("TextData: the text table is not a JSON object");
    return false;
  }
  // Reached only with a valid JSON object, so a failed parse keeps the earlier table. An object
  // without a "Text" member still counts as parsed and gives an empty table.
  _Data.clear();
  if (auto it = doc.find("Text"); it != doc.end() && it->is_object()) {
    for (auto& [key, value] : it->items()) {
      if (value.is_string()) _Data[key] = value.get<std::string>();
    }
  }
  parsed_ = true;
  return true;
}

void TextData::ResetForRun() {
  _Instance = nullptr;
  _Data.clear();
  parsed_ = false;
  _LanguageCode.clear();
  _TMP_FontAsset.clear();
  _FontAsset.clear();
  loggedCycles_.clear();
}

void TextData::Awake() {
  // A second component removes its whole game object and leaves the shared state alone.
  if (_Instance && _Instance.Get() != this) {
    Engine::Object::Destroy(gameObject());
    return;
  }
  _Instance = this;
  // The table is static and outlives the component, so a later component does not read the file
  // again.
  if (!parsed_) {
    const std::string path = Engine::Application::contentPath() + "/" + _Json;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Engine::Log::Error("TextData: cannot read " + _Json);
    } else {
      std::stringstream ss;
      ss << in.rdbuf();
      Parse(ss.str());
    }
  }
  if (App::AppLanguage::IsChineseText()) {
    _LanguageCode = "_cn";
    _TMP_FontAsset = ChineseFontKey;
  } else {
    _LanguageCode.clear();
    _TMP_FontAsset.clear();
  }
}

void TextData::OnDestroy() {
  // A destroyed duplicate must not unregister the live component.
  if (_Instance.Get() == this) _Instance = nullptr;
}

std::string TextData::ReplaceEnterCode(std::string text) {
  ReplaceAll(text, "\\n", "\n");
  return text;
}

std::string TextData::Get(const std::string& name, const std::vector<Engine::FormatArg>& args) {
  std::vector<std::string> stack;
  return Lookup(name, &args, stack);
}

std::string TextData::ReplaceVariable(std::string text) {
  std::vector<std::string> stack;
  return Resolve(std::move(text), stack);
}

std::string TextData::Lookup(const std::string& name, const std::vector<Engine::FormatArg>* args,
                             std::vector<std::string>& stack) {
  if (!parsed_) return {};
  auto it = _Data.find(name + _LanguageCode);
  // A missing key gives an empty text, so a reference to it vanishes: "A{Missing}B" becomes "AB".
  if (it == _Data.end()) return {};
  std::string text = ReplaceEnterCode(it->second);
  if (args && !args->empty()) {
    // Has to run before Resolve, which would take "{x}" for a reference to a key named x.
    ReplaceAll(text, "{x}", Engine::FormatArgs("{0}", {args->front()}));
  }
  // Holds the name without the language suffix, because references are written that way and
  // Resolve compares them with this stack. The pop below must match it, or a later use of the same
  // key would look like a cycle.
  stack.push_back(name);
  text = Resolve(std::move(text), stack);
  stack.pop_back();
  return text;
}

std::string TextData::Resolve(std::string text, std::vector<std::string>& stack) {
  // Everything before `from` holds no reference still to resolve: either plain text or references
  // left as they stand because resolving them would not end.
  size_t from = 0;
  while (true) {
    const size_t open = text.find('{', from);
    if (open == std::string::npos) break;
    const size_t close = text.find('}', open + 1);
    if (close == std::string::npos) break;
    const std::string key = text.substr(open + 1, close - open - 1);
    const bool cycle = std::find(stack.begin(), stack.end(), key) != stack.end();
    // Past the depth bound the reference is deferred: a shallower level picks it up again, so only
    // a real cycle stays unresolved.
    if (cycle || static_cast<int>(stack.size()) >= MaxDepth) {
      // insert reports whether the key is new, which limits the warning to one per key until
      // ResetForRun.
      if (cycle && loggedCycles_.insert(key).second) {
        Engine::Log::Warning("TextData: reference {" + key + "} does not resolve; left as is");
      }
      from = close + 1;
      continue;
    }
    const std::string value = Lookup(key, nullptr, stack);
    // Replace every occurrence from here on (the text before `from` is settled).
    const std::string ref = "{" + key + "}";
    std::string head = text.substr(0, from);
    std::string tail = text.substr(from);
    ReplaceAll(tail, ref, value);
    text = head + tail;
  }
  return text;
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::TextData)
