#pragma once
// The design image: the carton view with the carton summary in a column to
// its right, and its JPEG file.
#include <QImage>
#include <string>

namespace tov::carton {

// The picture at the top left of a white image one text column wider (295
// pixels for the pattern, 560 for the layout), the summary ("\r" breaks
// lines) in black at the column's top left.
QImage composeDesignImage(const QImage& picture, const std::string& text, bool pattern);

// Writes the image as a JPEG file in one piece; false when it cannot.
bool saveJpeg(const QImage& img, const std::string& path);

}  // namespace tov::carton
