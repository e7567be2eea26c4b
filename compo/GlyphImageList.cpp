/*
 * Refills an image list from picture numbers.
 */
#include "compo/GlyphImageList.h"

#include "compo/IRes.h"
#include "compo/ImageList.h"

#include <QPixmap>

void FillGlyphImageList(TImageList& list, std::span<const uint16_t> glyphs, bool transparent, int sizeIndex)
{
    list.Clear();
    // The cast is unchecked and LoadResBitmap uses the value as an index into ResSizes, so
    // sizeIndex must be 0 to 3.
    const auto size = static_cast<TResourcesSize>(sizeIndex);
    for (const uint16_t glyph : glyphs) {
        QImage picture;
        // The range test must precede the cast to the enum.
        if (glyph < TavrikResCount
            && LoadResBitmap(static_cast<TTavrikRes>(glyph), &picture, size, false, transparent, clNone))
            list.Add(QPixmap::fromImage(picture));
        else {
            QPixmap empty(list.Width(), list.Height());
            empty.fill(Qt::transparent);
            list.Add(empty);
        }
    }
}
