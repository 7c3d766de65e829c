// Light or dark: one service for the whole program. Qt 6.4 has no colour-scheme
// query, so the palette decides: dark when its window colour's lightness is
// below 128. Painting code asks IsDark() at paint time; holders of pictures or
// pages built once listen to changed() and build them again.
#pragma once

#include <QObject>

class Appearance : public QObject
{
    Q_OBJECT

public:
    enum class Mode { FollowPalette, Light, Dark };

    // The one instance, made on first use as a child of the application object.
    static Appearance &instance();
    // The current appearance; cheap (a stored flag).
    static bool IsDark() { return instance().mDark; }

    bool isDark() const { return mDark; }
    // Pins the appearance (tests, the gallery); FollowPalette reads the palette again.
    // OV_APPEARANCE=dark|light in the environment pins it at start.
    void setOverride(Mode mode);
    Mode override() const { return mMode; }

signals:
    // Only on a flip, never for a palette change that keeps the appearance.
    void changed(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Appearance(QObject *parent);
    void reread();

    Mode mMode = Mode::FollowPalette;
    bool mDark = false;
};
