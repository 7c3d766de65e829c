// The numbers a kind of record takes, in the units it is stored under (a cue
// 12.5 is 1250), and the one judgement of a number against them: a typed or
// renumbered number at Apply, the number New proposes and a Duplicate's copy.
// Every list editor's New and Duplicate (the numbered records' base, cues and
// presets) and the list-editor rules' Apply are built on it.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

struct RecordNumberRange
{
    // The pending number of a Number: that names none (emptied, or digits
    // past what a number holds): no range holds it, so Apply refuses it with
    // the range while the field keeps what was typed.
    static constexpr qint64 kNoNumber = std::numeric_limits<qint64>::max();

    qint64 lowest = 0;
    qint64 highest = kNoNumber - 1;
    // Stored units of one whole number: New proposes whole numbers (a cue
    // proposes 13.00 after 12.50); 1 for every record but a cue.
    qint64 step = 1;
    // Decimals a number may have (a cue's two); the refusal names them.
    int decimals = 0;
    // The record's word in the messages, lower case ("group", "cue").
    QString word;
    // A stored number as the user reads it ("0.01" for a cue); empty: plain.
    std::function<QString(qint64)> text;

    bool Holds(qint64 number) const { return number >= lowest && number <= highest; }
    // "That group number is invalid. Please use a group number from 0 to 99999."
    QString Refusal() const;
    // "Every group number from 0 to 99999 is taken. ...": told when New or
    // Duplicate finds no free number.
    QString FullText() const;
    // The number after the highest taken, rounded up to a whole number, at
    // least one whole number above 0; past the range the lowest free whole
    // number, else the lowest free number at all; none when every number of
    // the range is taken.
    std::optional<qint64> Proposal(const QList<qint64> &taken) const;
};
