// The text report's fixed pieces that the page reads back from it (web/report.js, through the
// web build's generated constants), written once here.
#pragma once

#include <string_view>

namespace report::texts {

inline constexpr std::string_view kCrossingEdges = "Crossing edges";
// One crossing: kEdge, the edge's vertices "3-4", kMeetsEdge, the other edge's.
inline constexpr std::string_view kEdge = "edge ";
inline constexpr std::string_view kMeetsEdge = " meets edge ";
inline constexpr std::string_view kEdgeTableHeading =
    "     From    To          Length       Azimuth   Azimuth (DMS)   Bearing";

}  // namespace report::texts
