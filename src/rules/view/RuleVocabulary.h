// The words of the rule rows: header words, item menus and, per item code,
// the parts that follow the item menu, read by the row builder.
#pragma once

#include <QList>
#include <QString>

namespace RuleVocabulary {

// One part of an item block. when: the parameter whose "*" leaves the part
// out (-1: always shown).
struct Piece
{
    enum Kind : quint8 { Word, Field, Menu, Script, Stacks, Zones };
    Piece(Kind kind, qint8 param, const char *text, qint8 when = -1)
        : kind(kind), param(param), text(QString::fromLatin1(text)), when(when)
    { }
    Kind kind;
    qint8 param;
    QString text; // a word, or a menu text
    qint8 when;
};

// A hold or idle time after a choice: when parameter choice is 2, "for", a
// field on choice + 1 (filled with the default when missing) and "seconds";
// otherwise the parameters after choice go.
struct HoldTime
{
    qint8 choice = -1;
    const char *defaultTime = nullptr;
};

struct Item
{
    Item(int code, QList<Piece> pieces, HoldTime hold = {})
        : code(code), pieces(std::move(pieces)), hold(hold)
    { }
    int code;
    QList<Piece> pieces;
    HoldTime hold;
};

// The block of an item code (exact numeric equality); none for codes without one.
const Item *Block(double code);

const QString &HeaderWord(qint64 phraseType);
// The item menu of a phrase type (conditions: with the lines of the object
// the rule belongs to when its opening code is 111, 112 or 116).
const QString &ItemMenu(qint64 phraseType, double openingCode);

// Menus of the events of the object a rule belongs to.
extern const char *const kPressMenu;   // 111, 116
extern const char *const kContactMenu; // 112
extern const char *const kIndicatorMenu;
extern const char *const kCueMenu;
extern const char *const kPresetMenu;

} // namespace RuleVocabulary
