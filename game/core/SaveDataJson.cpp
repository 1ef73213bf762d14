/*
 * Turns the save record tree into JSON text and back. Writing nests Write overloads that build
 * insertion-ordered objects, so the order of the assignments is the order in the file. Reading
 * checks the nesting, parses, then walks the objects by name: each Read overload gives the Reader
 * a lambda that maps member names to setters and goes down into nested records. One result is
 * shared by the whole walk and gathers unfit values and unknown names with their paths; neither
 * stops the read.
 */
#include "game/core/SaveDataJson.h"

#include <cmath>
#include <limits>

namespace Frostline::App::Manager {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---- writing -------------------------------------------------------------------------------------

ordered_json Write(const ConfigData& c) {
  // ordered_json keeps keys in insertion order, where json sorts them, so moving a line here moves
  // the field in the file.
  ordered_json j = ordered_json::object();
  j["IsSe"] = c.IsSe;
  j["IsBgm"] = c.IsBgm;
  j["IsReview"] = c.IsReview;
  j["ReviewCount"] = c.ReviewCount;
  j["IsFirstBoot"] = c.IsFirstBoot;
  j["IsTutorial"] = c.IsTutorial;
  return j;
}

ordered_json Write(const AdData& a) {
  ordered_json j = ordered_json::object();
  j["PopupCount"] = a.PopupCount;
  j["InterstitialCount"] = a.InterstitialCount;
  j["RandomGetCount"] = a.RandomGetCount;
  j["RandomGetTick"] = a.RandomGetTick;
  return j;
}

ordered_json Write(const AnalyticsStageData& a) {
  ordered_json j = ordered_json::object();
  j["IsProgressStart"] = a.IsProgressStart;
  j["IsProgressComplete"] = a.IsProgressComplete;
  return j;
}

ordered_json Write(const AnalyticsData& a) {
  ordered_json j = ordered_json::object();
  j["IsSendAttributionEvent"] = a.IsSendAttributionEvent;
  // The key is written even when the optional is empty: null reads back as empty. Both arms are
  // wrapped because the conditional needs one common type.
  j["FirstRunTicks"] = a.FirstRunTicks ? ordered_json(*a.FirstRunTicks) : ordered_json(nullptr);
  return j;
}

ordered_json Write(const StageData& s) {
  ordered_json j = ordered_json::object();
  // Enums are stored as their numbers, so renumbering GameMode would change the meaning of
  // existing saves.
  j["Mode"] = static_cast<int32_t>(s.Mode);
  j["StageNo"] = s.StageNo;
  j["IsClear"] = s.IsClear;
  j["Round"] = s.Round;
  j["Analytics"] = Write(s.Analytics);
  return j;
}

ordered_json Write(const SkinData& s) {
  ordered_json j = ordered_json::object();
  j["CostumeNo"] = s.CostumeNo;
  // Made an array up front, so an empty list is written as [] and not as null, which List would
  // report.
  ordered_json unlocks = ordered_json::array();
  for (const SkinUnlockData& u : s.Unlocks) {
    ordered_json e = ordered_json::object();
    e["Type"] = static_cast<int32_t>(u.Type);
    e["No"] = u.No;
    unlocks.push_back(std::move(e));
  }
  j["Unlocks"] = std::move(unlocks);
  j["NextCostumeNo"] = s.NextCostumeNo;
  return j;
}

ordered_json Write(const GameData& g) {
  ordered_json j = ordered_json::object();
  j["Coin"] = g.Coin;
  j["Ad"] = Write(g.Ad);
  j["Guid"] = g.Guid;
  ordered_json stages = ordered_json::array();
  for (const StageData& s : g.Stages) stages.push_back(Write(s));
  j["Stages"] = std::move(stages);
  j["PlayingMode"] = static_cast<int32_t>(g.PlayingMode);
  j["Round"] = g.Round;
  j["PlayingStageNo"] = g.PlayingStageNo;
  j["StageDisplayNo"] = g.StageDisplayNo;
  j["BonusStageNo"] = g.BonusStageNo;
  j["DiamondNum"] = g.DiamondNum;
  j["Skin"] = Write(g.Skin);
  j["Analytics"] = Write(g.Analytics);
  return j;
}

// ---- reading -------------------------------------------------------------------------------------

// Walks one object's members, dispatching each known name to its setter.
class Reader {
 public:
  explicit Reader(JsonReadResult& result) : result_(result) {}

  // Calls member(name, value, path) for each member present. The callback returns true when it
  // knows the name, even if the value did not fit, so bad values land in issues and only
  // unrecognised names in unknown. A name absent from the object triggers no call, and its field
  // keeps the value it had.
  template <class Fn>
  void Object(const json& value, const std::string& path, Fn&& member) {
    if (!value.is_object()) {
      Issue(path, "expected an object");
      return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
      // Paths grow from the root down, as in Game.Stages[2].Round; the root's empty path adds no
      // leading dot.
      const std::string childPath = path.empty() ? it.key() : path + "." + it.key();
      if (!member(it.key(), it.value(), childPath))
        result_.unknown.push_back({childPath, "unknown name, skipped"});
    }
  }

  void Bool(const json& v, const std::string& path, bool& out) {
    if (v.is_boolean()) {
      out = v.get<bool>();
    } else {
      Issue(path, "expected true or false");
    }
  }

  // Stores the value only when it fits Int exactly. Each branch that does not return falls through
  // to the Issue at the end, with out untouched.
  template <class Int>
  void Integer(const json& v, const std::string& path, Int& out) {
    constexpr auto lo = std::numeric_limits<Int>::min();
    constexpr auto hi = std::numeric_limits<Int>::max();
    // is_number_integer is also true for unsigned values, so both tests are needed: the parser
    // stores 5 as unsigned and -5 as signed.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
      const int64_t x = v.get<int64_t>();
      if (x >= lo && x <= hi) {
        out = static_cast<Int>(x);
        return;
      }
    } else if (v.is_number_unsigned()) {
      const uint64_t x = v.get<uint64_t>();
      if (x <= static_cast<uint64_t>(hi)) {
        out = static_cast<Int>(x);
        return;
      }
    } else if (v.is_number_float()) {
      // Other writers may put integral values as 5.0; fractions and out-of-range values do not fit.
      const double d = v.get<double>();
      // -lo is 2^31 or 2^63, exactly representable, so the bounds check cannot round past the range.
      if (std::isfinite(d) && std::floor(d) == d && d >= static_cast<double>(lo) &&
          d < -static_cast<double>(lo)) {
        // Reached by 5.0, giving 5; 5.5 fails the floor test, and 2147483648.0 fails the upper
        // bound of a 32-bit field.
        out = static_cast<Int>(d);
        return;
      }
    }
    Issue(path, sizeof(Int) == 4 ? "expected an integer from -2147483648 to 2147483647"
                                 : "expected a 64-bit integer");
  }

  template <class Enum>
  void EnumValue(const json& v, const std::string& path, Enum& out) {
    // Seeded with the current value, so when Integer rejects the input the cast back leaves out
    // unchanged.
    int32_t raw = static_cast<int32_t>(out);
    Integer(v, path, raw);
    out = static_cast<Enum>(raw);
  }

  void String(const json& v, const std::string& path, std::string& out) {
    if (v.is_string()) {
      out = v.get<std::string>();
    } else if (v.is_null()) {
      out.clear();  // a null text reads as empty, which is what every user of the text checks for
    } else {
      Issue(path, "expected a string");
    }
  }

  void NullableInt64(const json& v, const std::string& path, std::optional<int64_t>& out) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    int64_t x = 0;
    // Integer returns nothing, so a longer issue list is the sign of failure. Without this check a
    // bad value would be stored as 0 and pass for a real number.
    const size_t before = result_.issues.size();
    Integer(v, path, x);
    if (result_.issues.size() == before) out = x;
  }

  // Replaces the container's contents with one T per object element. The caller has to name T, as
  // it cannot be deduced from the arguments.
  template <class T, class Container, class Fn>
  void List(const json& v, const std::string& path, Container& out, Fn&& readElement) {
    if (!v.is_array()) {
      Issue(path, "expected an array");
      return;
    }
    // Cleared only once the value is known to be an array: a wrong type keeps the old entries,
    // while [] empties the list.
    out.clear();
    size_t index = 0;
    for (const json& e : v) {
      // The index counts dropped elements too, so paths match positions in the file: in [7, {}]
      // the 7 is reported at [0] and the object is [1].
      const std::string elementPath = path + "[" + std::to_string(index++) + "]";
      if (!e.is_object()) {
        Issue(elementPath, "expected an object; element dropped");
        continue;
      }
      // Starts from the record's defaults, which stand for the names an element leaves out.
      T item{};
      readElement(e, elementPath, item);
      out.push_back(std::move(item));
    }
  }

  void Issue(const std::string& path, std::string message) {
    result_.issues.push_back({path, std::move(message)});
  }

 private:
  JsonReadResult& result_;
};

void Read(Reader& r, const json& v, const std::string& path, ConfigData& c) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    // The setters return void; the comma operator runs one, then yields true to mark the name as
    // known.
    if (k == "IsSe") return r.Bool(m, p, c.IsSe), true;
    if (k == "IsBgm") return r.Bool(m, p, c.IsBgm), true;
    if (k == "IsReview") return r.Bool(m, p, c.IsReview), true;
    if (k == "ReviewCount") return r.Integer(m, p, c.ReviewCount), true;
    if (k == "IsFirstBoot") return r.Bool(m, p, c.IsFirstBoot), true;
    if (k == "IsTutorial") return r.Bool(m, p, c.IsTutorial), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, AdData& a) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "PopupCount") return r.Integer(m, p, a.PopupCount), true;
    if (k == "InterstitialCount") return r.Integer(m, p, a.InterstitialCount), true;
    if (k == "RandomGetCount") return r.Integer(m, p, a.RandomGetCount), true;
    if (k == "RandomGetTick") return r.Integer(m, p, a.RandomGetTick), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, AnalyticsStageData& a) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "IsProgressStart") return r.Bool(m, p, a.IsProgressStart), true;
    if (k == "IsProgressComplete") return r.Bool(m, p, a.IsProgressComplete), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, AnalyticsData& a) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "IsSendAttributionEvent") return r.Bool(m, p, a.IsSendAttributionEvent), true;
    if (k == "FirstRunTicks") return r.NullableInt64(m, p, a.FirstRunTicks), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, StageData& s) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "Mode") return r.EnumValue(m, p, s.Mode), true;
    if (k == "StageNo") return r.Integer(m, p, s.StageNo), true;
    if (k == "IsClear") return r.Bool(m, p, s.IsClear), true;
    if (k == "Round") return r.Integer(m, p, s.Round), true;
    if (k == "Analytics") return Read(r, m, p, s.Analytics), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, SkinUnlockData& u) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "Type") return r.EnumValue(m, p, u.Type), true;
    if (k == "No") return r.Integer(m, p, u.No), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, SkinData& s) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "CostumeNo") return r.Integer(m, p, s.CostumeNo), true;
    if (k == "Unlocks") {
      r.List<SkinUnlockData>(m, p, s.Unlocks, [&](const json& e, const std::string& ep, SkinUnlockData& u) {
        Read(r, e, ep, u);
      });
      return true;
    }
    if (k == "NextCostumeNo") return r.Integer(m, p, s.NextCostumeNo), true;
    return false;
  });
}

void Read(Reader& r, const json& v, const std::string& path, GameData& g) {
  r.Object(v, path, [&](const std::string& k, const json& m, const std::string& p) {
    if (k == "Coin") return r.Integer(m, p, g.Coin), true;
    if (k == "Ad") return Read(r, m, p, g.Ad), true;
    if (k == "Guid") return r.String(m, p, g.Guid), true;
    if (k == "Stages") {
      // Refilling clears the deque, so references into Stages taken before a read are no longer
      // valid after it.
      r.List<StageData>(m, p, g.Stages,
                        [&](const json& e, const std::string& ep, StageData& s) { Read(r, e, ep, s); });
      return true;
    }
    if (k == "PlayingMode") return r.EnumValue(m, p, g.PlayingMode), true;
    if (k == "Round") return r.Integer(m, p, g.Round), true;
    if (k == "PlayingStageNo") return r.Integer(m, p, g.PlayingStageNo), true;
    if (k == "StageDisplayNo") return r.Integer(m, p, g.StageDisplayNo), true;
    if (k == "BonusStageNo") return r.Integer(m, p, g.BonusStageNo), true;
    if (k == "DiamondNum") return r.Integer(m, p, g.DiamondNum), true;
    if (k == "Skin") return Read(r, m, p, g.Skin), true;
    if (k == "Analytics") return Read(r, m, p, g.Analytics), true;
    return false;
  });
}

// Depth of the deepest array or object, counted outside strings; stops early past `limit`.
int NestingDepth(std::string_view text, int limit) {
  // Counts brackets without checking that they match, which is left to the parser. For {"a":[1]}
  // the depth rises to 2.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so \" does not end the string and brackets after it
        // stay uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

ordered_json SaveDataJson::ToJson(const SaveData& data) {
  ordered_json j = ordered_json::object();
  j["Config"] = Write(data.Config);
  j["Game"] = Write(data.Game);
  return j;
}

std::string SaveDataJson::ToText(const SaveData& data) {
  // Replace rather than throw on a malformed text; every text in the record came through a parser
  // that checks UTF-8, so this only guards against future callers.
  return ToJson(data).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Fills out in place, and fields the text does not name keep their values, so pass a new SaveData
// to get defaults for them.
void SaveDataJson::Read(const json& value, SaveData& out, JsonReadResult& result) {
  Reader r(result);
  r.Object(value, "", [&](const std::string& k, const json& m, const std::string& p) {
    // The qualifier is needed: inside this member function a plain Read would find only the
    // class's own overloads, which hide the namespace's.
    if (k == "Config") return Manager::Read(r, m, p, out.Config), true;
    if (k == "Game") return Manager::Read(r, m, p, out.Game), true;
    return false;
  });
}

JsonReadResult SaveDataJson::Read(std::string_view text, SaveData& out) {
  JsonReadResult result;
  // Comes before the parse, so text over the limit is never built into a tree; exactly MaxDepth
  // levels still pass.
  if (NestingDepth(text, MaxDepth) > MaxDepth) {
    result.error = "JSON nested deeper than " + std::to_string(MaxDepth) + " levels";
    return result;
  }
  // The final false turns exceptions off, so bad text comes back as a discarded value.
  json value = json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    // Parse again with exceptions only to name the fault; bad input is rare, so the cost is fine.
    try {
      const json again = json::parse(text.begin(), text.end());
      (void)again;
      result.error = "not valid JSON";
    } catch (const json::exception& e) {
      result.error = e.what();
    }
    return result;
  }
  // Valid JSON such as [] or 5 ends here, with out untouched.
  if (!value.is_object()) {
    result.error = "the save text is not a JSON object";
    return result;
  }
  // Says only that the root was usable: fields that do not fit are reported in issues while parsed
  // stays true.
  result.parsed = true;
  Read(value, out, result);
  return result;
}

}  // namespace Frostline::App::Manager
