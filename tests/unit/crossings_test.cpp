// The crossing edges of a polygon: hand-checked polygons (bow-tie, square, spikes, repeated
// vertices, overlaps along one line, near-degenerate touches), the same polygons scaled into
// the huge and the denormal range, and a seeded comparison with an independent search in GMP
// rationals on small polygons.
#include "geometry/crossings.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace geometry {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs Crossings(const std::vector<Point>& polygon) {
  auto count = static_cast<std::int32_t>(polygon.size());
  std::vector<EdgePair> found(
      static_cast<std::size_t>(FindCrossings(polygon.data(), count, nullptr, 0)));
  std::int32_t total =
      FindCrossings(polygon.data(), count, found.data(), static_cast<std::int32_t>(found.size()));
  Pairs pairs;
  for (std::int32_t k = 0; k < total; ++k) pairs.emplace_back(found[k].first, found[k].second);
  return pairs;
}

std::string Show(const std::vector<Point>& polygon) {
  std::string text;
  char point[80];
  for (const Point& p : polygon) {
    std::snprintf(point, sizeof point, "(%a, %a) ", p.x, p.y);
    text += point;
  }
  return text;
}

struct PolygonCase {
  const char* name;
  std::vector<Point> vertices;
  Pairs crossings;
};

const PolygonCase kPolygons[] = {
    {"bow-tie: its two diagonals cross at (1, 1)", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {{0, 2}}},
    {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}},
    {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {}},
    {"3-4-5 triangle", {{0, 0}, {4, 0}, {4, 3}}, {}},
    {"a vertex on an edge, then back along it", {{0, 0}, {4, 0}, {4, 4}, {2, 0}}, {{0, 2}, {0, 3}}},
    // The spike (2, 4)-(2, 6) goes out and comes back: its two edges fold onto each other, and
    // each touches the edges on either side of its foot.
    {"spike touching itself",
     {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 6}, {2, 4}, {0, 4}},
     {{2, 4}, {2, 5}, {3, 4}, {3, 5}}},
    {"a vertex repeated at once", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, {}},
    {"the first vertex repeated at the end", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, {}},
    {"a vertex repeated three times", {{0, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 2}}, {}},
    {"an edge running back along another",
     {{0, 0}, {6, 0}, {6, 1}, {4, 0}, {2, 0}, {2, 1}, {0, 1}},
     {{0, 2}, {0, 3}, {0, 4}}},
    {"a figure of eight through one point twice",
     {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {2, 2}, {0, 4}},
     {{0, 3}, {0, 4}, {1, 3}, {1, 4}}},
    {"three points on a line", {{0, 0}, {1, 0}, {2, 0}}, {{0, 2}, {1, 2}}},
    {"there and back", {{0, 0}, {1, 0}}, {{0, 1}}},
    {"there and back over a repeated vertex", {{0, 0}, {1, 0}, {1, 0}}, {{0, 2}}},
    {"a single point", {{5, 5}}, {}},
    {"one point three times", {{5, 5}, {5, 5}, {5, 5}}, {}},
    {"no vertices", {}, {}},
    // c is rounded from a point of the edge (a, b), a fraction of a unit to its left: a plain
    // double determinant puts it on the edge, and the triangle would touch itself.
    {"a vertex a hair beside an edge",
     {{0x1.047d94c7ad9b6p-1, 0x1.cc159d51e8d3p-1},
      {-0x1.7e8924e0cc977p+9, 0x1.87e9c5f2f38e1p+9},
      {-0x1.7e8924e0cc977p+9, 0},
      {-0x1.ae9571dfead0ap+6, 0x1.be04205a6f2dp+6},
      {0, 0}},
     {}},
};

TEST(FindCrossings, ReportsTheHandCheckedPairs) {
  for (const PolygonCase& c : kPolygons) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Crossings(c.vertices), c.crossings);
  }
}

// Scaling by a power of two changes no sign and no comparison: the pairs stay the same out at
// the ends of the double range and down among the denormals.
TEST(FindCrossings, FindsTheSamePairsAtTheEndsOfTheRange) {
  const double scales[] = {0x1p1021, -0x1p1021, 0x1p-1074, -0x1p-1070};
  for (const PolygonCase& c : kPolygons) {
    if (std::string(c.name).find(" hair ") != std::string::npos) continue;  // not whole numbers
    for (double scale : scales) {
      SCOPED_TRACE(std::string(c.name) + " scaled by " + std::to_string(scale));
      std::vector<Point> scaled;
      for (const Point& p : c.vertices) scaled.push_back({p.x * scale, p.y * scale});
      EXPECT_EQ(Crossings(scaled), c.crossings);
    }
  }
}

TEST(FindCrossings, CountsEveryPairAndWritesOnlyWhatFits) {
  // Five vertices on a line, there and back: every pair of edges overlaps somewhere but the
  // last two, which run on in the same direction (3 to 2 to 0).
  std::vector<Point> zigzag = {{0, 0}, {4, 0}, {1, 0}, {3, 0}, {2, 0}};
  EdgePair pairs[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
  EXPECT_EQ(FindCrossings(zigzag.data(), 5, pairs, 2), 9);
  EXPECT_EQ(pairs[0].first, 0);
  EXPECT_EQ(pairs[0].second, 1);
  EXPECT_EQ(pairs[1].first, 0);
  EXPECT_EQ(pairs[1].second, 2);
  EXPECT_EQ(pairs[2].first, -1);  // beyond the capacity: untouched
  EXPECT_EQ(FindCrossings(zigzag.data(), 5, nullptr, 0), 9);
}

// The oracle: the common points of two segments worked out in rationals from the parametric
// form, with nothing shared with the code under test but the rules for consecutive edges.
struct Exact {
  mpq_class x, y;
};

mpq_class Cross(const Exact& a, const Exact& b) {
  return a.x * b.y - a.y * b.x;
}

Exact Minus(const Exact& a, const Exact& b) {
  return {a.x - b.x, a.y - b.y};
}

// How much two segments of nonzero length share: nothing, one point (which), or a piece of
// positive length.
struct Shared {
  bool any = false;
  bool piece = false;
  Exact point;
};

Shared Common(const Exact& p0, const Exact& p1, const Exact& q0, const Exact& q1) {
  Exact r = Minus(p1, p0), s = Minus(q1, q0), w = Minus(q0, p0);
  mpq_class denominator = Cross(r, s);
  Shared shared;
  if (denominator != 0) {
    mpq_class t = Cross(w, s) / denominator, u = Cross(w, r) / denominator;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
      shared.any = true;
      shared.point = {p0.x + t * r.x, p0.y + t * r.y};
    }
    return shared;
  }
  if (Cross(w, r) != 0) return shared;  // parallel lines
  mpq_class length = r.x * r.x + r.y * r.y;
  mpq_class t0 = (w.x * r.x + w.y * r.y) / length;
  Exact w1 = Minus(q1, p0);
  mpq_class t1 = (w1.x * r.x + w1.y * r.y) / length;
  mpq_class low = std::max(mpq_class(0), std::min(t0, t1));
  mpq_class high = std::min(mpq_class(1), std::max(t0, t1));
  if (low > high) return shared;
  shared.any = true;
  shared.piece = low < high;
  shared.point = {p0.x + low * r.x, p0.y + low * r.y};
  return shared;
}

Pairs OracleCrossings(const std::vector<Point>& polygon) {
  int n = static_cast<int>(polygon.size());
  std::vector<Exact> v;
  for (const Point& p : polygon) v.push_back({mpq_class(p.x), mpq_class(p.y)});
  std::vector<int> with_length;  // edges of nonzero length, in order
  for (int i = 0; i < n; ++i) {
    const Exact &a = v[i], &b = v[(i + 1) % n];
    if (a.x != b.x || a.y != b.y) with_length.push_back(i);
  }
  int m = static_cast<int>(with_length.size());
  Pairs pairs;
  for (int k = 0; k < m; ++k) {
    for (int l = k + 1; l < m; ++l) {
      int i = with_length[k], j = with_length[l];
      Shared shared = Common(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n]);
      bool consecutive = l == k + 1 || (k == 0 && l == m - 1);
      // Consecutive edges share their joining vertex; only more than that counts.
      if (consecutive ? shared.piece : shared.any) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

TEST(FindCrossings, AgreesWithRationalArithmeticOnSeededPolygons) {
  std::mt19937_64 random(1213);
  std::uniform_int_distribution<int> grid(0, 3);
  std::uniform_real_distribution<double> unit(0, 1);
  // Coordinates up to 3 × 2^1022 (1.3e308) and down to the smallest denormal.
  const double scales[] = {1, 0x1p1022, -0x1p-1074, -0x1p1022, 0x1p-500};
  int mismatches = 0;
  for (int i = 0; i < 20000 && mismatches < 5; ++i) {
    int n = 1 + static_cast<int>(random() % 8);
    std::vector<Point> polygon;
    for (int k = 0; k < n; ++k) {
      if (i % 3 != 2 || k < 2) {
        polygon.push_back({static_cast<double>(grid(random)), static_cast<double>(grid(random))});
      } else {
        // A point rounded from the line through the first two vertices: nearly on it.
        double t = unit(random) * 3 - 1;
        const Point &a = polygon[0], &b = polygon[1];
        polygon.push_back({a.x + t * (b.x - a.x) + 0.1, a.y + t * (b.y - a.y) + 0.1});
      }
    }
    if (i % 3 == 2 &&
        n >= 2) {  // move the first two by the same odd offset, so all lie near one line
      polygon[0] = {polygon[0].x + 0.1, polygon[0].y + 0.1};
      polygon[1] = {polygon[1].x + 0.1, polygon[1].y + 0.1};
    } else {
      double scale = scales[(i / 3) % 5];
      for (Point& p : polygon) p = {p.x * scale, p.y * scale};
    }
    Pairs expected = OracleCrossings(polygon);
    if (Crossings(polygon) != expected) {
      ++mismatches;
      ADD_FAILURE() << Show(polygon);
    }
  }
}

// Polygons said to miss a pair, each against the oracle. Signed zeros at the origin with
// repeated points: edge 5, of no length there, lies on edge 17; as the rules say, an edge of no
// length is never reported itself, and its neighbours 4 and 6 are reported with 17.
const std::vector<Point> kOnceMissed[] = {
    {{0, 0.1},
     {-0.040, -0.04},
     {-0.0, 0},
     {-2, -0.01},
     {0.90, -0.04},
     {-0.0, -0.0},
     {-0.0, 0},
     {0.014, 0.0},
     {-0.0, 0.11},
     {-0.01, -0.03},
     {-0.01, -0.03},
     {0.0, -0.10},
     {-0.003, 0.115},
     {-0.1, -0.11},
     {2.750, 0},
     {-0.0, 0},
     {2, 0.077},
     {-0.0, -0.1}},
};

TEST(FindCrossings, AgreesWithRationalArithmeticOnPolygonsSaidToMissAPair) {
  for (const std::vector<Point>& polygon : kOnceMissed) {
    EXPECT_EQ(Crossings(polygon), OracleCrossings(polygon)) << Show(polygon);
  }
}

// Repeated points at the origin with either sign of zero, among a few small coordinates:
// edges of no length there, edges through it, and boxes that end at 0 on one side and -0 on
// the other.
TEST(FindCrossings, AgreesWithRationalArithmeticWithSignedZerosAtTheOrigin) {
  std::mt19937_64 random(1215);
  const double values[] = {0.0, -0.0, 0.0, -0.0, 0.1, -0.1, 0.04, -0.04, 2, -2};
  int mismatches = 0;
  for (int i = 0; i < 5000 && mismatches < 5; ++i) {
    int n = 3 + static_cast<int>(random() % 16);
    std::vector<Point> polygon;
    for (int k = 0; k < n; ++k) {
      if (k > 0 && random() % 5 == 0) {
        polygon.push_back(polygon.back());  // a repeated vertex, at once
      } else {
        polygon.push_back({values[random() % 10], values[random() % 10]});
      }
    }
    if (Crossings(polygon) != OracleCrossings(polygon)) {
      ++mismatches;
      ADD_FAILURE() << Show(polygon);
    }
  }
}

// Up to the largest polygon, where most pairs of edges are far apart and only a few boxes
// meet: many edges share each x, y and extent, repeated vertices and runs along one line
// included (coordinates on a small grid), and some polygons are long thin zigzags.
TEST(FindCrossings, AgreesWithRationalArithmeticOnLargePolygons) {
  std::mt19937_64 random(1214);
  for (int n : {9, 33, 100, 255, 256}) {
    for (int shape = 0; shape < 3; ++shape) {
      std::vector<Point> polygon;
      std::uniform_int_distribution<int> grid(0, shape == 0 ? 7 : 63);
      for (int k = 0; k < n; ++k) {
        double x = grid(random), y = grid(random);
        if (shape == 2) y = (k % 2) * 3 + (y > 60 ? 1 : 0);  // a zigzag along x
        polygon.push_back({x, y});
      }
      EXPECT_EQ(Crossings(polygon), OracleCrossings(polygon)) << Show(polygon);
    }
  }
}

}  // namespace
}  // namespace geometry
