// One GDTF fixture type of the fixture library, read from its extracted folder.
#pragma once

#include "show/gdtf/DMXMode.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <memory>
#include <vector>

struct AvailableFixtureDefinition
{
    QString description;
    QString directory;      // the extracted definition's folder
    QString fixtureTypeID;  // FixtureTypeID without "-"
    QDomElement gdtf;       // the FixtureType element of document
    // The parsed description. An element outlives its document only cut off
    // from it (no "//Emitter" queries), so the record holds both.
    QDomDocument document;
    QString longName;
    QString manufacturer;
    std::vector<std::unique_ptr<DMXMode>> modes;  // in document order
    QString name;
    QDateTime revisionDate; // of the newest revision; 0001-01-01 00:00:00 UTC for none
    QString revisionNote;
    QString shortName;
    QString source;         // the definition file; set by the fixture library
    QString thumbnail;

    AvailableFixtureDefinition() = default;
    AvailableFixtureDefinition(const AvailableFixtureDefinition &) = delete;
    AvailableFixtureDefinition &operator=(const AvailableFixtureDefinition &) = delete;
};
