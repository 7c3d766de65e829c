// Watches the Option key (Alt here): one shared detector samples the
// keyboard's state every 100 ms while anybody listens, and raises OptionDown
// when the key goes down and OptionUp when it comes up. The application also
// answers DeviceServices' option-key query through it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class ModifierKeyDetector : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 100;

    static ModifierKeyDetector &instance();
    // The key's state at this moment, not at the last event.
    static bool OptionKeyDown();

    // Keeps the sampling running while listener lives.
    void Listen(QObject *listener);
    void Unlisten(QObject *listener);
    bool isRunning() const { return mTimer.isActive(); }
    bool optionPressed() const { return mOptionPressed; }

    // Tests: the key's state from query; ticks by hand.
    void setQuery(std::function<bool()> query) { mQuery = std::move(query); }
    void Tick();

signals:
    void OptionDown();
    void OptionUp();

private:
    explicit ModifierKeyDetector(QObject *parent);
    void UpdateTimer();
    bool Query() const;

    QList<QPointer<QObject>> mListeners;
    QTimer mTimer;
    bool mOptionPressed = false;
    std::function<bool()> mQuery;
};
