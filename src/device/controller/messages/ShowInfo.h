// "SHOW": the show the controller is running.
#pragma once

#include "device/controller/messages/MessageRecord.h"

class ShowInfo : public MessageRecord
{
public:
    static constexpr int Size = 332;
    static constexpr int ShowPathLength = 256;

    ShowInfo();

    // The active show's path on the device, UTF-8.
    QString showPath() const { return text(76, ShowPathLength); }
    void setShowPath(const QString &value) { setText(76, ShowPathLength, value); }

    // The path as the program names the show (ShowRelativePath).
    QString ActiveShowPath() const;

    // The one form of an active show's path, whether the discovery reply or this
    // message reported it: without a leading "/mnt/card/" (any letter case), with
    // one trailing "/" ("shows/Demo/"). An empty path stays empty.
    static QString ShowRelativePath(const QString &path);
};
