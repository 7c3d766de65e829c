// A one-line strip that shows the warnings of its window one at a time,
// each after the warning picture and, with more than one, a suffix such as
// "(2 of 3)". It moves on every 3000 ms (25 steps of the blink clock) or
// when clicked.
#pragma once

#include <QStringList>
#include <QWidget>

class WarningListCanvas : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kStepsPerWarning = 25; // 3000 ms of 120 ms steps

    explicit WarningListCanvas(QWidget *parent = nullptr);
    ~WarningListCanvas() override;

    virtual void AddWarning(const QString &text);
    virtual void RemoveWarning(const QString &text);
    void AdvanceDisplayedWarning();
    void ResetTimer();

    const QStringList &warnings() const { return mWarnings; }
    qint64 index() const { return mIndex; }
    // The text on display, suffix included; empty when nothing shows.
    QString DisplayedText() const;
    bool isRotating() const { return mRotating; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void TimerAction();
    qsizetype Find(const QString &text) const;

    QStringList mWarnings;
    qint64 mIndex = 0;
    int mSteps = 0;
    bool mRotating = false;
};
