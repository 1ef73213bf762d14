#pragma once
// Composite formatting with numbered holes, as the game's texts are written:
// "{0}", "{1:F1}" (fixed decimals), "{0:N0}" (grouped), "{0:D3}" / "{0:00}" (zero padded),
// "{0,5}" / "{0,-5}" (aligned). "{{" and "}}" are literal braces.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

using FormatArg = std::variant<int64_t, uint64_t, double, std::string, bool>;

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

namespace detail {
template <class T>
FormatArg ToFormatArg(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return FormatArg(v);
  } else if constexpr (std::is_enum_v<T>) {
    return FormatArg(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return FormatArg(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return FormatArg(static_cast<uint64_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return FormatArg(static_cast<double>(v));
  } else {
    return FormatArg(std::string(v));
  }
}
}  // namespace detail

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatArgs(pattern, std::vector<FormatArg>{detail::ToFormatArg(args)...});
}

}  // namespace Engine
