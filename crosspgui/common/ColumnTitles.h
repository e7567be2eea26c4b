#pragma once

#include <QVariant>

#include <optional>

// The titles of a table's columns: shown translated (DisplayRole), and
// untranslated as the column's name (Qt::UserRole + 1) that the column
// menus keep.
struct ColumnTitle {
    // A title with the translator's disambiguation, as QT_TRANSLATE_NOOP3
    // gives it.
    struct Disambiguated {
        const char* text;
        const char* comment;
    };

    constexpr ColumnTitle(const char* shown, const char* name)
        : shown(shown)
        , name(name)
    {
    }
    constexpr ColumnTitle(Disambiguated shown, const char* name)
        : shown(shown.text)
        , name(name)
        , comment(shown.comment)
    {
    }

    const char* shown;   // translated in the model's context
    const char* name;
    const char* comment = nullptr;   // null: none
};

// A negative section gives an empty text; the two roles of a section of the
// table give its title (null: the section is past the table); nothing for
// the rest, which the model's base answers.
std::optional<QVariant> columnTitle(const char* context, const ColumnTitle* title, int section, int role);
