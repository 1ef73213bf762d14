/*
 * Expands numbered holes in a pattern. FormatArgs splits each hole into index, alignment and spec,
 * Apply turns the argument into text, and the result is padded and appended. Apply handles the
 * letter specs first and then tries the spec as a custom digit pattern; whatever it cannot use
 * ends in Default, so a bad spec still prints the value.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

double AsDouble(const FormatArg& a) {
  if (auto* i = std::get_if<int64_t>(&a)) return static_cast<double>(*i);
  if (auto* u = std::get_if<uint64_t>(&a)) return static_cast<double>(*u);
  if (auto* d = std::get_if<double>(&a)) return *d;
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0 : 0.0;
  // Reached only by a string, which Apply has already sent to Default.
  return 0.0;
}

// A bool counts as a number; AsDouble reads true as 1.
bool IsNumber(const FormatArg& a) { return !std::holds_alternative<std::string>(a); }

std::string Fixed(double v, int decimals) {
  // Leaves room for the 309 integer digits of the largest double; snprintf cuts longer output to
  // fit.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  // Drops the sign of a value that rounded to zero: -0.004 with 2 decimals prints as -0.00 and
  // becomes 0.00.
  if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos)) s.erase(0, 1);
  return s;
}

std::string Group(const std::string& fixed) {
  const size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  size_t dot = fixed.find('.');
  if (dot == std::string::npos) dot = fixed.size();
  std::string intPart = fixed.substr(start, dot - start);
  std::string grouped;
  const int n = static_cast<int>(intPart.size());
  for (int i = 0; i < n; ++i) {
    grouped += intPart[static_cast<size_t>(i)];
    // Digits still to come decide the commas: in 1234567, six remain after the 1 and three after
    // the 4, giving 1,234,567.
    const int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) grouped += ',';
  }
  return fixed.substr(0, start) + grouped + fixed.substr(dot);
}

std::string PadInt(const std::string& s, int digits) {
  const bool neg = !s.empty() && s[0] == '-';
  std::string body = neg ? s.substr(1) : s;
  const size_t dot = body.find('.');
  const size_t intLen = dot == std::string::npos ? body.size() : dot;
  // Only integer digits count, not the sign or decimals: -5 with 3 digits gives -005, and 7.5 with
  // 2 gives 07.5.
  if (static_cast<int>(intLen) < digits) body.insert(0, static_cast<size_t>(digits) - intLen, '0');
  return (neg ? "-" : "") + body;
}

std::string Default(const FormatArg& a) {
  if (auto* i = std::get_if<int64_t>(&a)) return std::to_string(*i);
  if (auto* u = std::get_if<uint64_t>(&a)) return std::to_string(*u);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "True" : "False";
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  const double d = std::get<double>(a);
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // 0.1 stays 0.1.
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

std::string Apply(const FormatArg& a, std::string_view spec) {
  if (spec.empty() || !IsNumber(a)) return Default(a);
  const char kind = spec[0];
  // Stays -1 when no digit follows the letter: a lone F or N then uses two decimals, and a lone D
  // or X at least one digit.
  int precision = -1;
  if (spec.size() > 1 && std::isdigit(static_cast<unsigned char>(spec[1]))) {
    precision = std::atoi(std::string(spec.substr(1)).c_str());
  }
  const double v = AsDouble(a);
  const bool integral = !std::holds_alternative<double>(a);
  switch (kind) {
    case 'F': case 'f':
      if (spec.size() == 1 || precision >= 0) return Fixed(v, precision < 0 ? 2 : precision);
      break;
    case 'N': case 'n':
      if (spec.size() == 1 || precision >= 0) return Group(Fixed(v, precision < 0 ? 2 : precision));
      break;
    case 'D': case 'd':
      // A double leaves the switch here; the pattern loop below then rejects the letter D and
      // returns Default.
      if (integral && (spec.size() == 1 || precision >= 0)) return PadInt(Default(a), precision < 0 ? 1 : precision);
      break;
    case 'X': case 'x':
      if (integral) {
        char buf[32];
        std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx",
                      static_cast<unsigned long long>(static_cast<int64_t>(v)));
        return PadInt(buf, precision < 0 ? 1 : precision);
      }
      break;
    default:
      break;
  }
  // Custom pattern of '0', '#', ',' and '.': zeros before the point set the minimum digits,
  // zeros or hashes after it the decimals.
  int minInt = 0;
  int decimals = 0;
  bool grouping = false;
  bool afterDot = false;
  for (char c : spec) {
    if (c == '.') {
      afterDot = true;
    } else if (c == '0' || c == '#') {
      if (afterDot) {
        ++decimals;
      } else if (c == '0') {
        ++minInt;
      }
    } else if (c == ',' && !afterDot) {
      grouping = true;
    } else {
      return Default(a);
    }
  }
  // The spec #,##0.00 yields one minimum digit, two decimals and grouping, so 1234.5 becomes
  // 1234.50 and then 1,234.50. Grouping runs last so that padding zeros are grouped too.
  std::string s = PadInt(Fixed(v, decimals), minInt);
  return grouping ? Group(s) : s;
}

}  // namespace

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '{') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const size_t close = pattern.find('}', i);
      if (close == std::string_view::npos) {
        // An unclosed brace cannot be a hole, so the rest of the pattern is copied as it stands.
        out.append(pattern.substr(i));
        break;
      }
      std::string_view hole = pattern.substr(i + 1, close - i - 1);
      std::string_view spec;
      // The colon is split off before the comma, so the comma in {0:#,##0} stays in the spec and
      // is not read as an alignment.
      if (size_t colon = hole.find(':'); colon != std::string_view::npos) {
        spec = hole.substr(colon + 1);
        hole = hole.substr(0, colon);
      }
      int align = 0;
      if (size_t comma = hole.find(','); comma != std::string_view::npos) {
        align = std::atoi(std::string(hole.substr(comma + 1)).c_str());
        hole = hole.substr(0, comma);
      }
      int index = -1;
      auto r = std::from_chars(hole.data(), hole.data() + hole.size(), index);
      if (r.ec != std::errc() || index < 0 || static_cast<size_t>(index) >= args.size()) {
        // Unknown hole: keep it visible rather than guessing.
        out.append(pattern.substr(i, close - i + 1));
      } else {
        std::string text = Apply(args[static_cast<size_t>(index)], spec);
        // The width is a minimum in bytes, and longer text is not cut. With 3.14159, {0,5:F1}
        // gives two spaces and then 3.1, while {0,-5:F1} puts the spaces after it.
        const size_t width = static_cast<size_t>(std::abs(align));
        if (text.size() < width) {
          if (align > 0) text.insert(0, width - text.size(), ' ');
          else text.append(width - text.size(), ' ');
        }
        out += text;
      }
      // Stops on the closing brace; the loop's own increment steps past it.
      i = close;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
    } else {
      // A single closing brace also lands here and is copied unchanged.
      out += c;
    }
  }
  return out;
}

}  // namespace Engine
