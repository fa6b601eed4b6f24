// The arctangent and the azimuth: their bits on hard cases (octant edges, the places where the
// code changes method, extreme ratios, denormals, signed zeros and the axes), each the true
// angle rounded to 64 bits as worked out to 300 bits with MPFR. The full comparison with MPFR
// on 10^6 argument pairs is fuzz/arctangent_sweep.cpp, which runs with the tests.
#include "extended/arctangent.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace extended {
namespace {

// Shows the sign_exponent field as four hex digits, a colon, then the significand as sixteen, so a
// value with sign_exponent 0x3FFF and significand 0x8000000000000000 reads 3FFF:8000000000000000.
// The tests compare these strings, so a failure prints both patterns bit for bit.
std::string Show(SoftExtended v) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, v.sign_exponent, v.significand);
  return text;
}

// (y, x) for the arctangent, and the same pair as (dx, dy) for the azimuth, with both results.
struct AngleCase {
  // Label that SCOPED_TRACE attaches to a failing row.
  const char* name;
  SoftExtended y;
  SoftExtended x;
  // ArcTangent2(y, x) in radians, as exact bits.
  SoftExtended arctangent;
  SoftExtended azimuth;
};

// Both results of every row are compared exactly, so a change that moves either one by a single
// unit in the last place fails here. A new row needs both of its expected values worked out to the
// same standard.
const AngleCase kHardCases[] = {
    {"OctantEdge",
     {0x8000000000000000, 0x3FFF},
     {0x8000000000000000, 0x3FFF},
     {0xC90FDAA22168C235, 0x3FFE},
     {0xB400000000000000, 0x4004}},
    {"SecondQuadrant",
     {0x8000000000000000, 0x3FFF},
     {0x8000000000000000, 0xBFFF},
     {0x96CBE3F9990E91A8, 0x4000},
     {0x8700000000000000, 0x4006}},
    {"ThirdQuadrant",
     {0x8000000000000000, 0xBFFF},
     {0x8000000000000000, 0xBFFF},
     {0x96CBE3F9990E91A8, 0xC000},
     {0xE100000000000000, 0x4006}},
    {"ThreeFourFive",
     {0xC000000000000000, 0x4000},
     {0x8000000000000000, 0x4001},
     {0xA4BC7D1934F70924, 0x3FFE},
     {0x937AC672CF11E181, 0x4004}},
    {"TinyRatio",
     {0xAB70FE17C79AC800, 0x3C1A},
     {0x8000000000000000, 0x3FFF},
     {0xAB70FE17C79AC800, 0x3C1A},
     {0x997B78292E6B5774, 0x3C20}},
    {"HugeRatio",
     {0x8000000000000000, 0x3FFF},
     {0xAB70FE17C79AC800, 0x3C1A},
     {0xC90FDAA22168C235, 0x3FFF},
     {0xB400000000000000, 0x4005}},
    {"DoubleDenormal",
     {0x8000000000000000, 0x3BCD},
     {0x8000000000000000, 0x3FFF},
     {0x8000000000000000, 0x3BCD},
     {0xE52EE0D31E0FBDC3, 0x3BD2}},
    {"ExtendedDenormalResult",
     {0x0000000000000001, 0x0000},
     {0xC000000000000000, 0x3FFF},
     {0x0000000000000001, 0x0000},
     {0x0000000000000026, 0x0000}},
    {"UnderflowsToZero",
     {0x0000000000000001, 0x0000},
     {0x8000000000000000, 0x4001},
     {0x0000000000000000, 0x0000},
     {0x000000000000000E, 0x0000}},
    {"BesideTheOctantEdge",
     {0x8000000000000000, 0x3FFF},
     {0x8000000000000001, 0x3FFF},
     {0xC90FDAA22168C234, 0x3FFE},
     {0xB3FFFFFFFFFFFFFF, 0x4004}},
    {"WhereSixteenthsMeet",
     {0xC000000000000000, 0x4000},
     {0x8000000000000000, 0x4004},
     {0xBF70C13017887461, 0x3FFB},
     {0xAB62EB3345259601, 0x4001}},
    {"NearlyBackwards",
     {0xA000000000000000, 0xC001},
     {0xF424000000000000, 0xC012},
     {0xC90FC5A96BDFDF8C, 0xC000},
     {0xB40012C6517EFBA6, 0x4006}},
    {"SurveyStep",
     {0x9A5224DD2F1AA000, 0x4009},
     {0xDE87DF3B645A2000, 0xC008},
     {0x8C82B524D598D6F3, 0x4000},
     {0xFB954DD97CD72E15, 0x4005}},
    {"RangeEnds",
     {0x8000000000000000, 0x7E7F},
     {0x8000000000000000, 0x017F},
     {0xC90FDAA22168C235, 0x3FFF},
     {0xB400000000000000, 0x4005}},
    {"NorthHairWest",
     {0x901D7CF73AB0B000, 0xBFCD},
     {0x8000000000000000, 0x3FFF},
     {0x901D7CF73AB0B000, 0xBFCD},
     {0xB3FFFFFFFFFFF7F0, 0x4007}},
    {"NorthWithin360Rounding",
     {0xA2425FF75E150000, 0xBF9B},
     {0x8000000000000000, 0x3FFF},
     {0xA2425FF75E150000, 0xBF9B},
     {0x0000000000000000, 0x0000}},
    {"NorthHairEast",
     {0xA2425FF75E150000, 0x3F9B},
     {0x8000000000000000, 0x3FFF},
     {0xA2425FF75E150000, 0x3F9B},
     {0x914316456956FD64, 0x3FA1}},
    {"SouthHairEast",
     {0x8000000000000000, 0x3FFF},
     {0xBCE5086492111800, 0xBFBC},
     {0xC90FDAA22168C235, 0x3FFF},
     {0xB400000000000000, 0x4005}},
};

TEST(ArcTangent, GivesTheTrueAngleRoundedOnHardCases) {
  for (const AngleCase& c : kHardCases) {
    // All rows share one test, so each check in this pass is tagged with the row's name.
    SCOPED_TRACE(c.name);
    // FromBits turns the stored pattern into a number and BitsOf turns the result back, so the
    // check is on exact bits with no tolerance.
    EXPECT_EQ(Show(BitsOf(ArcTangent2(FromBits(c.y), FromBits(c.x)))), Show(c.arctangent));
    // The same two values go to the azimuth in the same order, so y is taken as dx and x as dy;
    // swapping them would test a different direction.
    EXPECT_EQ(Show(BitsOf(AzimuthDegrees(FromBits(c.y), FromBits(c.x)))), Show(c.azimuth));
  }
}

// Operands and results for the zero and axis conventions. Each minus constant repeats its partner
// with the top bit of the second field set.
constexpr SoftExtended kZero = {0, 0};
constexpr SoftExtended kMinusZero = {0, 0x8000};
constexpr SoftExtended kFive = {0xA000000000000000, 0x4001};
constexpr SoftExtended kMinusFive = {0xA000000000000000, 0xC001};
constexpr SoftExtended kPi = {0xC90FDAA22168C235, 0x4000};
constexpr SoftExtended kMinusPi = {0xC90FDAA22168C235, 0xC000};
constexpr SoftExtended kHalfPi = {0xC90FDAA22168C235, 0x3FFF};
constexpr SoftExtended kMinusHalfPi = {0xC90FDAA22168C235, 0xBFFF};

// Only the sign of y picks the sign of the result. A zero y gives a zero of y's sign when x is +0
// or positive, and ±π when x is −0 or negative. A nonzero y over a zero x of either sign gives
// ±π/2.
TEST(ArcTangent, KeepsTheSignedZeroAndAxisConventions) {
  const struct {
    SoftExtended y, x, angle;
  } cases[] = {
      {kZero, kZero, kZero},
      {kMinusZero, kZero, kMinusZero},
      {kZero, kMinusZero, kPi},
      {kMinusZero, kMinusZero, kMinusPi},
      {kZero, kFive, kZero},
      {kMinusZero, kFive, kMinusZero},
      {kZero, kMinusFive, kPi},
      {kMinusZero, kMinusFive, kMinusPi},
      {kFive, kZero, kHalfPi},
      {kFive, kMinusZero, kHalfPi},
      {kMinusFive, kZero, kMinusHalfPi},
      {kMinusFive, kMinusZero, kMinusHalfPi},
  };
  for (const auto& c : cases) {
    // These rows have no names, so a failure is traced by the bits of y and x.
    SCOPED_TRACE(Show(c.y) + " " + Show(c.x));
    EXPECT_EQ(Show(BitsOf(ArcTangent2(FromBits(c.y), FromBits(c.x)))), Show(c.angle));
  }
}

// The compass points come out exact, and every direction of no length or due north is +0.
TEST(AzimuthDegrees, GivesTheCompassPointsAndZeroForNorthAndNoStep) {
  // Rows are (dx, dy, expected degrees), turning clockwise from 0 at north through 90 at east to
  // 315 at north-west. A zero of either sign gives the same result here, and the last two rows
  // require the exact angle at the top of double's range and among its denormals.
  const struct {
    double dx, dy, degrees;
  } cases[] = {
      {0, 1, 0},
      {1, 1, 45},
      {1, 0, 90},
      {1, -1, 135},
      {0, -1, 180},
      {-1, -1, 225},
      {-1, 0, 270},
      {-1, 1, 315},
      {-0.0, 1, 0},
      {-0.0, -1, 180},
      {0, -0.0, 0},
      {-0.0, 0, 0},
      {-0.0, -0.0, 0},
      {0, 0, 0},
      {-2, -0.0, 270},
      {2e300, 2e300, 45},
      {-3e-320, 3e-320, 315},
  };
  for (const auto& c : cases) {
    // to_string prints in fixed form with six decimals, so 2e300 comes out as a long run of digits
    // and the denormal rows read as ±0.000000.
    SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy));
    // Called on plain doubles, and checked bit for bit against the whole-degree value converted to
    // Extended.
    EXPECT_EQ(Show(BitsOf(AzimuthDegrees(c.dx, c.dy))), Show(BitsOf(Extended(c.degrees))));
  }
}

}  // namespace
}  // namespace extended
