/*
 * Draws the face of a button that stands for one configuration object. SetObject composes the kind
 * picture, corner emblems, caption and hint, then gives the base button a strip holding the normal
 * and the grey picture. The setters for caption, icon and emblems store their value and go back
 * through SetObject, so the face is made in one place. The object is held as a bare pointer and
 * read again on each refresh, so it must stay alive until another one, or null, is set.
 */
#include "compo/ZELObjectBtn.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"
#include "compo/IRes.h"
#include "compo/ProgramGlyphs.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"

#include <QPainter>

namespace {

// An emblem drawn see-through (its own bottom-left colour) at the place given.
void drawEmblem(QPainter& painter, const char* name, int x, int y)
{
    // The null test comes first because a null image has no bottom-left pixel to take the
    // see-through colour from.
    const QImage emblem = ProgramGlyph(name);
    if (!emblem.isNull())
        painter.drawImage(x, y, WithColorSeeThrough(emblem, emblem.pixel(0, emblem.height() - 1)));
}

} // namespace

const char* ObjectKindPictureName(TFWObjectType kind)
{
    switch (kind) {
    case fwoNONE:
        return "OBJ_NONE";
    // Users and user groups share a picture, as do the two service kinds; the group emblem added
    // in SetObject tells them apart.
    case fwoUSER:
    case fwoUSERGROUP:
        return "OBJ_USER";
    case fwoHOST:
        return "OBJ_HOST";
    case fwoRANGE:
        return "OBJ_RANGE";
    case fwoNETWORK:
        return "OBJ_NETWORK";
    case fwoPROTOCOL:
        return "OBJ_PROTOCOL";
    case fwoSERVICE:
    case fwoSERVICEGROUP:
        return "OBJ_SERVICE";
    case fwoGROUP:
        return "OBJ_GROUP";
    case fwoANY:
        return "OBJ_ANY";
    }
    return "OBJ_GENERIC";
}

TZELObjectBtn::TZELObjectBtn(QWidget* parent)
    : TZelCustomBitBtn(parent)
    , label_(new TZELBoundLabel(this))
    , defaultCaption_(CommonText("<Choose object>"))
{
    resize(140, 41);
    // It shows the object's name and hint: data, never captions.
    KeepFromTranslation(this);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
    // No object is set yet, so this shows the default picture and caption.
    RefreshObject();
}

TZELObjectBtn::~TZELObjectBtn()
{
    // Runs while label_ and the other members still exist, so the handler may still read them.
    if (OnBeforeDestroy)
        OnBeforeDestroy(this);
}

void TZELObjectBtn::SetObject(TFWObjectV2* object)
{
    object_ = object;
    groupPicture_ = false;
    QImage picture;
    if (object_) {
        picture = ProgramGlyph(ObjectKindPictureName(object_->Kind));
        groupPicture_ = object_->Kind == fwoSERVICEGROUP || object_->Kind == fwoUSERGROUP;
        if (!picture.isNull()) {
            // The painter ends with this block, before the finished picture is copied for the grey
            // half. Emblems go to the corners: on a 32 by 32 picture virtual lands at (20, 0),
            // global at (0, 20), local-first at (6, 14) and read-only at (20, 20).
            QPainter painter(&picture);
            const int w = picture.width(), h = picture.height();
            if (groupPicture_ && (emblems_ & EmblemBit(obGroup)))
                drawEmblem(painter, "OBJ_ATTR_GROUP", 0, 0);
            if (object_->Virtual && (emblems_ & EmblemBit(obVirtual)))
                drawEmblem(painter, "OBJ_ATTR_VIRTUAL", w - 12, 0);
            if (object_->GetGlobal() && (emblems_ & EmblemBit(obGlobal))) {
                drawEmblem(painter, "OBJ_ATTR_GLOBAL", 0, h - 12);
                if (object_->GetLocalFirst())
                    drawEmblem(painter, "OBJ_ATTR_LOCALFIRST", 6, h - 18);
            }
            if (object_->ReadOnly && (emblems_ & EmblemBit(obReadOnly)))
                drawEmblem(painter, "OBJ_ATTR_READONLY", w - 12, h - 12);
        }
        // The pseudo-objects "<Any>" and "<None>" under their translated names.
        const bool pseudo = object_->IsAny || object_->IsNone;
        setText(AnsiToQString(pseudo ? TranslateResourceString(object_->GetName()) : object_->GetName()));
        // The pair goes first: replacing the lone '\r' before it would turn one "\r\n" into two
        // line breaks.
        setToolTip(AnsiToQString(object_->GetHint()).replace("\r\n", "\n").replace('\r', '\n'));
    } else {
        picture = ProgramGlyph(ObjectKindPictureName(defaultIcon_));
        setText(AnsiToQString(defaultCaption_));
        setToolTip(QString());
    }

    // The picture, then its grey rendering for the disabled state.
    QImage strip;
    if (!picture.isNull()) {
        QImage grey = picture;
        GrayBitmap(grey);
        strip = GlyphStrip(picture, grey);
    }
    SetGlyph(strip);
    SetNumGlyphs(2);
    update();
}

void TZELObjectBtn::RefreshObject()
{
    // Caption, hint and picture are copies made by SetObject, so a change inside the object shows
    // only after this call.
    SetObject(object_);
}

void TZELObjectBtn::SetDefaultCaption(const std::string& value)
{
    defaultCaption_ = value;
    RefreshObject();
}

void TZELObjectBtn::SetDefaultIcon(TFWObjectType value)
{
    defaultIcon_ = value;
    RefreshObject();
}

void TZELObjectBtn::SetObjectDisplayEmblem(TObjectDisplayEmblemSet value)
{
    emblems_ = value;
    RefreshObject();
}

void TZELObjectBtn::Click()
{
    TClickGuard guard(this);
    if (OnClick)
        OnClick(this);
}

TZELObjectBtn* NewFormObjectButton(const char* name, TFWObjectType icon, QWidget* parent)
{
    auto* button = new TZELObjectBtn(parent);
    button->setObjectName(name);
    button->SetDefaultIcon(icon);
    // Hidden rather than deleted, so EditLabel() and the label setters keep a valid target.
    button->EditLabel()->hide();
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}
