#pragma once

// The 16 x 16 pictures of the module's lists and combo boxes, one list per
// kind of entry, in the entries' order.

class QObject;
class TImageList;

enum class TZelPictures {
    Classification, // one picture for every classification
    Templates,      // low, medium, high, internet, custom
    Actions,        // block, pass
    Levels,         // ignore, minor, major
    CipherStrengths // unknown, null, weak, common, strong
};

TImageList* ZelPictures(TZelPictures kind, QObject* owner);
