// One command of a Dravish script: the token that begins it, copies of the
// parameters its grammar read (wrong ones marked) and hint tokens where the
// script ended before an expected parameter.
#pragma once

#include "dravish/DravishToken.h"

#include <QList>
#include <QString>

// What one cut of a script carries from command to command. Dravish::GetCommands
// makes a fresh one for every cut, so a cut never depends on an earlier one.
struct DravishCutContext
{
    quint32 lastObject = 0;      // keyword id of the last object command, 0 = none
    bool previousScalar = false; // the command completed last stood for a single value
};

class DravishCommand
{
public:
    // index: the command's first token; afterwards the last token it took, or
    // a position past the end when the script ended inside its parameters.
    DravishCommand(const QList<DravishToken> &tokens, qint64 &index, DravishCutContext &context);

    // Marks the first keyword keywordId in params from start on; for the
    // options that carry a value (Channel, Playback, Stack, Time, Zone) the
    // entry after it too.
    void InvalidateToken(quint32 keywordId, qint64 start);
    // "channel" + suffix and so on; "" for 0, "unknown" + suffix for a keyword without a noun.
    static QString NounName(quint32 keywordId, const QString &suffix);

    QList<DravishToken> params;
    bool extendsScalarValue = false;
    bool isScalar = false;

private:
    void AddParamsForCommand(quint32 keywordId, const QList<DravishToken> &tokens, qint64 &index,
                             DravishCutContext &context);
};
