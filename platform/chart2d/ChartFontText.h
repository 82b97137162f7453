#pragma once

#include <QFont>
#include <optional>
#include <string>

// A chart font given as "face,size,weight": size in points (above 0), weight "bold" or
// "normal". Null for any other text.
std::optional<QFont> ParseChartFont(const std::string& text);
