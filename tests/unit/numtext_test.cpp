/*
 * Tests the conversions between box texts and numbers with tables of cases. A text goes through
 * ToNumber to a double, from which IsAboveZero gives validity, TruncateToInt32 a pixel and
 * IntervalToMs a timer length; ToText turns a number back into text. Doubles are compared exactly,
 * so a result one rounding step off fails. The cases count two bytes for a Chinese character, so
 * the string literals must be compiled to GBK bytes.
 */
#include "core/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TextToNumber {
  std::string text;
  double expected;
};

TEST(ToNumber, FoldsFullWidthFormsBeforeReading) {
  // Full-width forms count like their ASCII twins, so "３ｅ２" reads as "3e2" and gives 300. Literals
  // such as "\xA1" "7" are split because a hex escape swallows every hex digit after it.
  const TextToNumber cases[] = {
      {"３００", 300},
      {"－５", -5},
      {"＋５", 5},
      {"０．５", 0.5},
      {"３ｅ２", 300},
      {"３Ｄ２", 300},
      {"-３", -3},
      {"　300", 300},          // ideographic space counts as white space
      {"\xA1\xA1\xA1\xA1" "7", 7},
      {"１２\xA3", 12},        // a lead byte without its trail is dropped
      {"\xB0\xA1" "5", 0},     // a Chinese character is no number
      {"\xA3\xA1" "5", 0},     // full-width '!' is still no number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, ToNumber(c.text));
  }
}

TEST(ToNumber, ReadsTheLeadingDecimalNumberOnly) {
  // Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
  // "0x12C" gives the 0 before the x. Plain strtod would not pass: it reads hex, "inf" and "nan",
  // and knows no d as an exponent mark. The exponent with many zeros shows that its length does
  // not matter, only its value of 2.
  const TextToNumber cases[] = {
      {"", 0},
      {"300", 300},
      {" \t\n\v\f\r300", 300},
      {"300px", 300},
      {"+5", 5},
      {"-1", -1},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"3e2", 300},
      {"3E+2", 300},
      {"3d2", 300},
      {"3D-2", 0.03},
      {"1e2e3", 100},
      {"1e", 1},           // an exponent needs a digit, else it is not read
      {"1e+", 1},
      {"2d-x", 2},
      {"1e+-2", 1},
      {"1e0000000000000000000002", 100},
      {".", 0},
      {"-", 0},
      {"e5", 0},
      {"- 3", 0},
      {"+-3", 0},
      {"--1", 0},
      {"n", 0},
      {"0x12C", 0},
      {"0X10", 0},
      {"inf", 0},
      {"INFINITY", 0},
      {"nan", 0},
      {"-nan", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, ToNumber(c.text));
  }
}

TEST(ToNumber, RoundsCorrectlyAndOverflowsToInfinity) {
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one, 2^53.
  // 2.2250738585072011e-308 lies just below the smallest normal double and must not be flushed to
  // zero. Overflow gives a signed infinity rather than an error, which the callers then have to
  // handle.
  const TextToNumber cases[] = {
      {"0.1", 0.1},
      {"9007199254740993", 9007199254740992.0},  // ties go to even
      {"1.7976931348623157e308", DBL_MAX},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"1.7976931348623159e308", kInf},
      {"1e400", kInf},
      {"1d400", kInf},
      {"-1e400", -kInf},
      {"1" + std::string(400, '0'), kInf},
      {"1e-400", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, ToNumber(c.text));
  }
}

TEST(ToText, WritesIntegersInPlainDecimal) {
  // The braces pick the overload by exact type. Both minimum values have no positive counterpart
  // in their type, so code that negates first and then writes digits would overflow on them.
  EXPECT_EQ("112", ToText(int32_t{112}));
  EXPECT_EQ("-1", ToText(int32_t{-1}));
  EXPECT_EQ("0", ToText(int32_t{0}));
  EXPECT_EQ("-2147483648", ToText(std::numeric_limits<int32_t>::min()));
  EXPECT_EQ("9223372036854775807", ToText(std::numeric_limits<int64_t>::max()));
  EXPECT_EQ("-9223372036854775808", ToText(std::numeric_limits<int64_t>::min()));
}

struct NumberToText {
  double value;
  std::string expected;
};

TEST(ToText, WritesDoublesWithThirteenDigitsAndThreeDigitExponents) {
  // The exponent form starts where 13 digits no longer suffice: 9999999999999 stays plain, while
  // 1e13 needs 14 and becomes "1e+013". At the small end 0.0001 is still plain and 0.00001 is not.
  // Digits past the thirteenth are rounded away, so 12345678901234 loses its final 4. The exponent
  // is padded to three digits, unlike the two that printf guarantees.
  const NumberToText cases[] = {
      {2.0, "2"},
      {0.0, "0"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {101.0, "101"},
      {2147483648.0, "2147483648"},
      {1.0 / 3.0, "0.3333333333333"},
      {9999999999999.0, "9999999999999"},
      {1e13, "1e+013"},
      {-1e13, "-1e+013"},
      {12345678901234.0, "1.234567890123e+013"},
      {1.5e100, "1.5e+100"},
      {DBL_MAX, "1.797693134862e+308"},
      {0.0001, "0.0001"},
      {0.00001, "1e-005"},
      {1e-8, "1e-008"},
      {-2.5e-7, "-2.5e-007"},
      {5e-324, "4.940656458412e-324"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, ToText(c.value));
  }
}

// What an interval box's arrows do: read, step by one, write back.
TEST(ToText, StepsOfABoxTextByOne) {
  struct Step {
    std::string text;
    double delta;
    std::string expected;
  };
  // The step is taken in double, so 2147483647 goes on to 2147483648 instead of wrapping. Text
  // that is no number counts as 0, so one step up from "abc" gives "1".
  const Step cases[] = {
      {"1", +1, "2"},
      {"", +1, "1"},
      {"abc", +1, "1"},
      {"100", +1, "101"},
      {"-5", +1, "-4"},
      {"2147483647", +1, "2147483648"},
      {"9999999999999", +1, "1e+013"},
      {"１２", +1, "13"},
      {"1", -1, "0"},
      {"0.5", -1, "-0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, ToText(ToNumber(c.text) + c.delta));
  }
}

TEST(TextRight, KeepsTheLastBytes) {
  struct Cut {
    std::string text;
    int n;
    std::string expected;
  };
  // A count at or above the length returns the whole text, and zero or less returns an empty one.
  // As bytes are counted, a count of 1 on "分秒" would leave half a character; callers with Chinese
  // text need an even count.
  const Cut cases[] = {
      {"00112", 3, "112"},
      {"001234", 3, "234"},
      {"005", 3, "005"},
      {"abc", 3, "abc"},
      {"abc", 5, "abc"},
      {"abc", 1, "c"},
      {"abc", 0, ""},
      {"abc", -1, ""},
      {"", 2, ""},
      {"分秒", 2, "秒"},  // counts bytes: one GBK character is two
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.n));
    EXPECT_EQ(c.expected, TextRight(c.text, c.n));
  }
}

TEST(WholeCharactersWithin, NeverEndsInsideADoubleByteCharacter) {
  struct Cut {
    std::string text;
    size_t maxBytes;
    std::string expected;
  };
  // A byte from 0x81 to 0xFE opens a pair, which is kept only if both bytes fit the limit and
  // exist in the text. For "坐标" with 3 bytes, the first pair takes 2 and the second would reach 4,
  // so 2 bytes remain. The result may therefore be shorter than the limit.
  const Cut cases[] = {
      {"12345", 3, "123"},
      {"12", 5, "12"},
      {"坐标", 4, "坐标"},
      {"坐标", 3, "坐"},  // the lead byte of 标 would fit, its trail would not
      {"1坐", 2, "1"},
      {"\x81\x40" "a", 2, "\x81\x40"},  // 0x81 and 0xFE bound the lead bytes
      {"\xFE\xFE" "a", 2, "\xFE\xFE"},
      {"\x80\xFF" "a", 2, "\x80\xFF"},  // single bytes in GBK
      {"a\xB0", 5, "a"},                // a lead byte without its trail
      {"abc", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.maxBytes));
    EXPECT_EQ(c.expected, WholeCharactersWithin(c.text, c.maxBytes));
  }
}

TEST(Tolerance, AboveZeroAndZeroUseOneTenMillionth) {
  struct Tol {
    double v;
    bool above;
    bool zero;
  };
  // The limit itself still counts as zero; nextafter gives the neighbouring double, the first
  // value beyond it. Values below -1e-7 are neither zero nor above zero, and NaN fails both tests,
  // so neither function is the negation of the other.
  const Tol cases[] = {
      {0.0, false, true},
      {1e-7, false, true},
      {-1e-7, false, true},
      {std::nextafter(1e-7, 1.0), true, false},
      {std::nextafter(-1e-7, -1.0), false, false},
      {2e-7, true, false},
      {-0.5, false, false},
      {1.0, true, false},
      {kNaN, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(c.above, IsAboveZero(c.v));
    EXPECT_EQ(c.zero, IsZero(c.v));
  }
}

// A box's coordinate text: valid when above zero, used truncated.
TEST(Coordinates, TextsGiveValidityAndPixel) {
  struct Coord {
    std::string text;
    bool valid;
    int32_t pixel;
  };
  // Validity and pixel are separate answers: "0.5" is valid though its pixel is 0, and "-1" is
  // invalid though its pixel is -1. Testing the truncated pixel instead of the number would reject
  // "0.5".
  const Coord cases[] = {
      {"300", true, 300},
      {"３００", true, 300},
      {" 300", true, 300},
      {"300px", true, 300},
      {"3e2", true, 300},
      {"3d2", true, 300},
      {"100.9", true, 100},
      {"200.99", true, 200},
      {"0.5", true, 0},
      {"0.0000002", true, 0},
      {"1e-8", false, 0},
      {"0x12C", false, 0},
      {"-0.5", false, 0},
      {"-1", false, -1},
      {"0", false, 0},
      {"", false, 0},
      {"n", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const double v = ToNumber(c.text);
    EXPECT_EQ(c.valid, IsAboveZero(v));
    EXPECT_EQ(c.pixel, TruncateToInt32(v));
  }
}

TEST(TruncateToInt32, KeepsTheLowWordOfTheTruncatedCount) {
  struct Trunc {
    double v;
    int32_t expected;
  };
  // The value is truncated to 64 bits and the low 32 bits are kept. 4294967297.5 becomes 2^32 + 1,
  // whose low word is 1; 2^63 - 1024 leaves 0xFFFFFC00, which is -1024. Whatever does not fit 64
  // bits, NaN included, gives 0. A direct cast to int32_t would be undefined for these large
  // values.
  const Trunc cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {2147483647.9, 2147483647},
      {-2147483648.9, std::numeric_limits<int32_t>::min()},
      {2147483648.0, std::numeric_limits<int32_t>::min()},
      {-2147483649.0, 2147483647},
      {4294967296.0, 0},
      {4294967297.5, 1},
      {-4294967297.5, -1},
      {9223372036854774784.0, -1024},   // the largest double below 2^63
      {-9223372036854774784.0, 1024},
      {9223372036854775808.0, 0},       // 2^63 no longer fits
      {1e19, 0},
      {-1e19, 0},
      {kInf, 0},
      {-kInf, 0},
      {kNaN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(c.expected, TruncateToInt32(c.v));
  }
}

TEST(IntervalToMs, SecondsTimesAThousandTruncated) {
  struct Interval {
    std::string text;
    int64_t ms;
  };
  // 1.005 * 1000 comes out just below 1005 in double and is cut to 1004. The result has 64 bits,
  // so 2147483.648 seconds does not wrap. 9e15 seconds still fits as 9e18 ms, while 1e16 would
  // need 1e19, above 2^63, and gives 0. Negative intervals keep their sign, so a caller must be
  // ready for them.
  const Interval cases[] = {
      {"1", 1000},
      {"３", 3000},
      {"0.5", 500},
      {"0.001", 1},
      {"0.0009", 0},
      {"1.005", 1004},  // the product is taken in double precision
      {"", 0},
      {"abc", 0},
      {"-1", -1000},
      {"2147483.647", 2147483647},
      {"2147483.648", 2147483648},
      {"-2147483.648", -2147483648LL},
      {"-2147483.649", -2147483649LL},
      {"4294967.296", 4294967296},
      {"4294967.297", 4294967297},
      {"9e15", 9000000000000000000},
      {"1e16", 0},  // beyond the 64-bit range
      {"1e400", 0},
      {"-1e400", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.ms, IntervalToMs(c.text));
  }
}

}  // namespace
