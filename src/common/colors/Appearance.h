// Light or dark: one service for the whole program. A pinned mode (tests, the
// gallery, OV_APPEARANCE, --dark, --light) decides first, then the desktop's
// colour-scheme preference (read by the platform layer), then the palette: dark
// when its window colour's lightness is below 128. Painting code asks IsDark()
// at paint time; holders of pictures or pages built once listen to changed()
// and build them again.
#pragma once

#include <QObject>
#include <memory>

class QPalette;

class Appearance : public QObject
{
    Q_OBJECT

public:
    enum class Mode { FollowPalette, Light, Dark };
    // The desktop's preference: none, dark or light.
    enum class Scheme { None, Dark, Light };

    // The one instance, made on first use as a child of the application object.
    static Appearance &instance();
    // The current appearance; cheap (a stored flag).
    static bool IsDark() { return instance().mDark; }

    // The program's dark palette, every colour group set: the Disabled group's
    // texts at reduced contrast, as the light palette has them.
    static QPalette DarkPalette();
    // The pin OV_APPEARANCE=dark|light gives; FollowPalette without one.
    static Mode ModeFromEnvironment();

    ~Appearance() override;

    bool isDark() const { return mDark; }
    // Pins the appearance (tests, the gallery); FollowPalette reads the palette again.
    // OV_APPEARANCE=dark|light in the environment pins it at start.
    void setOverride(Mode mode);
    Mode override() const { return mMode; }
    // The desktop's preference; a pinned mode wins over it.
    void setDesktopScheme(Scheme scheme);
    Scheme desktopScheme() const { return mDesktop; }
    // The program turns this on at start: while a pin or the desktop chooses
    // dark, the application palette is the dark palette; when that ends, the
    // palette from before comes back.
    void setPaletteFollows(bool follows);

signals:
    // Only on a flip, never for a palette change that keeps the appearance.
    void changed(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Appearance(QObject *parent);
    void reread();
    void applyPalette(const QPalette &palette);

    Mode mMode = Mode::FollowPalette;
    Scheme mDesktop = Scheme::None;
    bool mDark = false;
    bool mPaletteFollows = false;
    bool mApplying = false;
    // The palette the dark one replaced, while it is applied.
    std::unique_ptr<QPalette> mReplaced;
};
