// One button station, touchscreen or I/O interface: its settings file
// "station.cfg" held as a configuration tree, one typed property per key, each
// read from or written to the tree when used.
#pragma once

#include "show/libconfig/Config.h"
#include "show/records/Resource.h"

#include <QColor>

class StationResource : public Resource
{
public:
    // A new station with an empty tree.
    StationResource();
    // A listed station whose file has not arrived; its tree is made when needed.
    explicit StationResource(qint64 id);

    ResourcePtr Clone() const override;
    QString FileName() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    LibConfig::ConfigPtr config() const;
    void setConfig(LibConfig::ConfigPtr tree);
    // The text last read did not parse to its end: the tree holds only its first entries.
    bool parseFailed() const { return mParseFailed; }

    // Indicator colour of state 0 to 8 (user1 ... recorded); "000000FF" when absent.
    QColor colors(qint64 index) const;
    void setColors(qint64 index, const QColor &color);

    qint64 buttons() const;
    void setButtons(qint64 value);
    qint64 colorID() const;
    void setColorID(qint64 value);
    qint64 contacts() const;
    void setContacts(qint64 value);
    qint64 driverID() const;
    void setDriverID(qint64 value);
    bool enablePageNav() const;
    void setEnablePageNav(bool value);
    bool hasPages() const;
    void setHasPages(bool value);
    qint64 hubID() const;
    void setHubID(qint64 value);
    QString name() const;
    void setName(const QString &value);
    qint64 outputs() const;
    void setOutputs(qint64 value);
    // Stays in the file's own form; never logged.
    QString password() const;
    void setPassword(const QString &value);
    qint64 ports() const;
    void setPorts(qint64 value);
    qint64 sizeID() const;
    void setSizeID(qint64 value);
    qint64 station() const;
    void setStation(qint64 value);
    QString style() const;
    void setStyle(const QString &value);
    QString userName() const;
    void setUserName(const QString &value);
    bool viewportExtendBackground() const;
    void setViewportExtendBackground(bool value);
    qint64 viewportHeight() const;
    void setViewportHeight(qint64 value);
    qint64 viewportScaleMode() const;
    void setViewportScaleMode(qint64 value);
    qint64 viewportWidth() const;
    void setViewportWidth(qint64 value);
    bool webAccess() const;
    void setWebAccess(bool value);
    QString zone() const;
    void setZone(const QString &value);

    bool conflictWarning = false;

private:
    qint64 Int(const char *key, qint64 defaultValue) const;
    void SetInt(const char *key, qint64 value);
    QString Text(const char *key) const;
    void SetText(const char *key, const QString &value);
    qint64 Count(const char *key, qint64 stationDefault) const;

    mutable LibConfig::ConfigPtr mConfig;
    bool mParseFailed = false;
};
