#pragma once

#include <QImage>
#include <string>

// The pictures the component library carries itself (the glyphs of its edit
// buttons, the object kinds and emblems of the object button), by resource
// name, case-insensitive; a null picture for a name it does not hold. Glyph
// strips hold the normal glyph, then the disabled one.
QImage ProgramGlyph(const std::string& name);
