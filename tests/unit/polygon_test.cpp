// The polygon's own contract: vertices counted from 0 in the order added, what a leg adds, what
// is taken back, and the limit.
#include "geometry/polygon.h"

#include <gtest/gtest.h>

namespace geometry {
namespace {

TEST(Polygon, HoldsItsVerticesFromZeroAndSaysWhichCameFromLegs) {
  Polygon polygon;
  EXPECT_TRUE(polygon.AddPoint({3, 4}));
  EXPECT_TRUE(polygon.AddLeg(5, 90));  // 5 east of the last vertex
  EXPECT_TRUE(polygon.AddLegEnd({8, 0}));
  ASSERT_EQ(polygon.VertexCount(), 3);
  EXPECT_EQ(polygon.Vertex(0).x, 3);
  EXPECT_EQ(polygon.Vertex(1).x, 8);
  EXPECT_EQ(polygon.Vertex(1).y, 4);
  EXPECT_EQ(polygon.LastVertex().y, 0);
  EXPECT_FALSE(polygon.FromLeg(0));
  EXPECT_TRUE(polygon.FromLeg(1));
  EXPECT_TRUE(polygon.FromLeg(2));
  EXPECT_TRUE(polygon.IsTraverse());

  polygon.RemoveLast();
  polygon.AddPoint({0, 0});
  EXPECT_EQ(polygon.VertexCount(), 3);
  EXPECT_FALSE(polygon.FromLeg(2));
  EXPECT_FALSE(polygon.IsTraverse());

  polygon.Clear();
  EXPECT_EQ(polygon.VertexCount(), 0);
  polygon.RemoveLast();  // nothing to take back
  EXPECT_EQ(polygon.VertexCount(), 0);
}

TEST(Polygon, RefusesAVertexPastItsLimitAndKeepsWhatItHas) {
  Polygon polygon;
  for (std::int32_t i = 0; i < Polygon::kMaxVertices; ++i) {
    ASSERT_TRUE(polygon.AddPoint({static_cast<double>(i), 0})) << i;
  }
  EXPECT_TRUE(polygon.IsFull());
  EXPECT_FALSE(polygon.AddPoint({-1, -1}));
  EXPECT_FALSE(polygon.AddLeg(1, 0));
  EXPECT_FALSE(polygon.AddLegEnd({-1, -1}));
  EXPECT_EQ(polygon.VertexCount(), Polygon::kMaxVertices);
  EXPECT_EQ(polygon.LastVertex().x, Polygon::kMaxVertices - 1);
}

TEST(Polygon, OneVertexIsNoTraverse) {
  Polygon polygon;
  polygon.AddPoint({0, 0});
  EXPECT_FALSE(polygon.IsTraverse());
}

}  // namespace
}  // namespace geometry
