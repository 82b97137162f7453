#pragma once

#include <string>

// Text attributes shared by a kit's texts: the font family name.
class PbMiscTextAttr {
public:
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& fontName() const { return fontName_; }

private:
    std::string fontName_ = "Courier";
};
