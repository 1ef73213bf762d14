#pragma once
// Preprocessor iteration over a macro's arguments (up to 256), used by the field and enum
// declaration macros so each class lists its serialized members once.

#define FL_DETAIL_PARENS ()
#define FL_DETAIL_EXPAND(...) \
  FL_DETAIL_EXPAND4(FL_DETAIL_EXPAND4(FL_DETAIL_EXPAND4(FL_DETAIL_EXPAND4(__VA_ARGS__))))
#define FL_DETAIL_EXPAND4(...) \
  FL_DETAIL_EXPAND3(FL_DETAIL_EXPAND3(FL_DETAIL_EXPAND3(FL_DETAIL_EXPAND3(__VA_ARGS__))))
#define FL_DETAIL_EXPAND3(...) \
  FL_DETAIL_EXPAND2(FL_DETAIL_EXPAND2(FL_DETAIL_EXPAND2(FL_DETAIL_EXPAND2(__VA_ARGS__))))
#define FL_DETAIL_EXPAND2(...) \
  FL_DETAIL_EXPAND1(FL_DETAIL_EXPAND1(FL_DETAIL_EXPAND1(FL_DETAIL_EXPAND1(__VA_ARGS__))))
#define FL_DETAIL_EXPAND1(...) __VA_ARGS__

// FL_FOR_EACH(m, a, b, c) -> m(a) m(b) m(c)
#define FL_FOR_EACH(macro, ...) __VA_OPT__(FL_DETAIL_EXPAND(FL_DETAIL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define FL_DETAIL_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(FL_DETAIL_FOR_EACH_AGAIN FL_DETAIL_PARENS(macro, __VA_ARGS__))
#define FL_DETAIL_FOR_EACH_AGAIN() FL_DETAIL_FOR_EACH_HELPER

// FL_FOR_EACH_ARG(m, x, a, b) -> m(x, a) m(x, b)
#define FL_FOR_EACH_ARG(macro, arg, ...) \
  __VA_OPT__(FL_DETAIL_EXPAND(FL_DETAIL_FOR_EACH_ARG_HELPER(macro, arg, __VA_ARGS__)))
#define FL_DETAIL_FOR_EACH_ARG_HELPER(macro, arg, a1, ...) \
  macro(arg, a1) __VA_OPT__(FL_DETAIL_FOR_EACH_ARG_AGAIN FL_DETAIL_PARENS(macro, arg, __VA_ARGS__))
#define FL_DETAIL_FOR_EACH_ARG_AGAIN() FL_DETAIL_FOR_EACH_ARG_HELPER

#define FL_DETAIL_CAT2(a, b) a##b
#define FL_DETAIL_CAT(a, b) FL_DETAIL_CAT2(a, b)
