// The yardstick of the start-up benchmark: a bare Qt Widgets main window,
// built like the program, that reports when its first paint is done and quits,
// as the program's probe does for the navigator.
// With --content it is the content's bound instead: plain Qt widgets holding
// what the navigator's first paint shows (the filter bar with its headings,
// check boxes, counts, tag buttons, menu, group list and buttons; the device
// list with its ten headings and its bold italic placard; the inspector's
// heading, tab, pane and buttons), in the navigator's opening size.
#include "../../src/app/FirstPaintProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The label comes back without a parent; the layout it is added to must belong to a widget, which
// then owns and deletes it.
QLabel *Heading(const QString &text)
{
    auto *label = new QLabel(text);
    // A copy of the font is changed and set again, because the label's own font can't be edited in
    // place.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Expects a layout that already sits on a widget. The count is fixed text, and the trailing
// stretch keeps box and count together at the left.
void Counted(QVBoxLayout *layout, const QString &caption)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QCheckBox(caption));
    row->addWidget(new QLabel(QStringLiteral("(0)")));
    row->addStretch();
    // The check box and the label get their parent only here; until the row joins an installed
    // layout nothing owns them.
    layout->addLayout(row);
}

// Returns the empty frame and points the caller's layout variable at the frame's own layout, so
// whatever the caller adds next lands in this box. The previous layout isn't lost, as its own
// frame still owns it.
QFrame *Placard(QVBoxLayout *&layout)
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 6, 8, 6);
    return frame;
}

// One layout variable serves all four boxes: each Placard call redirects it, so the order of
// statements decides which box a widget ends up in. Moving a line past the next Placard call moves
// its widget to another box.
QWidget *SideBar()
{
    auto *scroll = new QScrollArea;
    scroll->setFixedWidth(172);
    // Lets the content follow the viewport's width instead of staying at its own size hint.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    // The content has its layout before the scroll area takes it; a layout set afterwards could
    // leave the content unseen.
    scroll->setWidget(content);
    auto *search = new QLineEdit;
    search->setPlaceholderText(QStringLiteral("Search"));
    // The clear button's picture from Qt's resources, as the program's field
    // takes it (Qt's own button asks the icon theme first).
    QIcon clearIcon;
    // Two files go into one icon, cleartext-16.png and cleartext-32.png, so Qt can pick the one
    // that fits the screen's scale.
    for (const char *size : { "16", "32" })
        clearIcon.addFile(QStringLiteral(":/qt-project.org/styles/commonstyle/images/cleartext-%1.png").arg(QLatin1String(size)));
    search->addAction(clearIcon, QLineEdit::TrailingPosition);
    stack->addWidget(search);
    QVBoxLayout *layout = nullptr;
    stack->addWidget(Placard(layout));
    layout->addWidget(Heading(QStringLiteral("Device Type")));
    for (const char *caption : { "Morvantis", "Quelbox", "Veyra" })
        Counted(layout, QLatin1String(caption));
    stack->addWidget(Placard(layout));
    layout->addWidget(Heading(QStringLiteral("Tag")));
    auto *tags = new QHBoxLayout;
    for (const QColor color : { QColor(Qt::red), QColor(255, 165, 0), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::blue),
                                QColor(128, 0, 128), QColor(Qt::gray) }) {
        QPixmap circle(10, 10);
        // A new pixmap holds undefined pixels; the transparent fill keeps the corners around the
        // circle clear.
        circle.fill(Qt::transparent);
        QPainter painter(&circle);
        painter.setRenderHint(QPainter::Antialiasing);
        // A factor of 150 raises the brightness by half. Where that passes the maximum, Qt takes
        // the excess from the saturation: pure red becomes roughly (255, 127, 127), while (128, 0,
        // 128) just becomes about (192, 0, 192).
        painter.setBrush(color.lighter(150));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle.rect());
        // The painter must let go of the pixmap before the icon shares it.
        painter.end();
        auto *button = new QToolButton;
        button->setIcon(QIcon(circle));
        button->setAutoRaise(true);
        button->setFixedSize(20, 20);
        tags->addWidget(button);
    }
    tags->addStretch();
    layout->addLayout(tags);
    stack->addWidget(Placard(layout));
    layout->addWidget(Heading(QStringLiteral("Status")));
    Counted(layout, QStringLiteral("Connected"));
    Counted(layout, QStringLiteral("Not Connected"));
    auto *lastSeen = new QHBoxLayout;
    lastSeen->addWidget(new QLabel(QStringLiteral("Last Seen:")));
    auto *menu = new QComboBox;
    menu->addItems({ QStringLiteral("Any"), QStringLiteral("Today"), QStringLiteral("This Week") });
    lastSeen->addWidget(menu, 1);
    layout->addLayout(lastSeen);
    stack->addWidget(Placard(layout));
    layout->addWidget(Heading(QStringLiteral("Groups")));
    auto *groups = new QTreeWidget;
    groups->setColumnCount(3);
    groups->setHeaderHidden(true);
    groups->setMinimumHeight(110);
    layout->addWidget(groups);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("New…")));
    buttons->addWidget(new QPushButton(QStringLiteral("Edit…")));
    layout->addLayout(buttons);
    auto *clear = new QPushButton(QStringLiteral("Clear Filters"));
    clear->setEnabled(false);
    stack->addWidget(clear);
    stack->addStretch();
    return scroll;
}

// Builds the middle column, the one without a fixed width: the list takes the spare height and the
// button row stays beneath it.
QWidget *ListArea()
{
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels({ QStringLiteral("Status"), QStringLiteral("Icon"), QStringLiteral("🔒"), QStringLiteral("○"),
                            QStringLiteral("Name"), QStringLiteral("IP or Host"), QStringLiteral("Serial"),
                            QStringLiteral("Model"), QStringLiteral("Version") });
    // A child of the viewport rather than an item or a layout member, so it floats over the empty
    // list and needs its geometry set by hand.
    auto *placard = new QLabel(QStringLiteral("No online devices.\nSearching the local network…"), list->viewport());
    QFont font = placard->font();
    font.setBold(true);
    font.setItalic(true);
    placard->setFont(font);
    placard->setAlignment(Qt::AlignCenter);
    QPalette green = placard->palette();
    green.setColor(QPalette::Window, QColor(0xbf, 0xff, 0xbf));
    placard->setPalette(green);
    // Without this the label would not paint its background and the palette's green would not
    // show.
    placard->setAutoFillBackground(true);
    // Fixed numbers that do not follow a resize. At the opening size the column is about 1300 -
    // 172 - 553 = 575 wide, and the placard ends at 20 + 512 = 532.
    placard->setGeometry(20, 32, 512, 42);
    layout->addWidget(list, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QPushButton(QStringLiteral("Add Device…")));
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("0 Devices")));
    bottom->addStretch();
    bottom->addWidget(new QPushButton(QStringLiteral("Columns…")));
    layout->addLayout(bottom);
    return area;
}

// Builds the right column at a fixed width, so resizing the window changes only the list's column.
QWidget *InspectorArea()
{
    auto *area = new QWidget;
    area->setFixedWidth(553);
    auto *layout = new QVBoxLayout(area);
    auto *details = Heading(QStringLiteral("Nothing Selected"));
    details->setAlignment(Qt::AlignCenter);
    layout->addWidget(details);
    auto *tabs = new QTabBar;
    tabs->setDrawBase(false);
    tabs->addTab(QStringLiteral("Overview"));
    layout->addWidget(tabs, 0, Qt::AlignHCenter);
    // The empty pane has the only stretch, which pushes the buttons to the bottom.
    layout->addWidget(new QScrollArea, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char *caption : { "Cancel", "Apply" }) {
        auto *button = new QPushButton(QLatin1String(caption));
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return area;
}

} // namespace

// The application object comes first, since no widget may exist without it, and being declared
// before the window it also outlives it.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Looked for anywhere among the arguments; any other argument is ignored here.
    const bool content = QApplication::arguments().contains(QStringLiteral("--content"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    if (content) {
        for (const char *title : { "&File", "&Edit", "&View", "&Device", "&Help" })
            window.menuBar()->addMenu(QLatin1String(title));
        auto *central = new QWidget;
        auto *columns = new QHBoxLayout(central);
        // With no margins or spacing the three columns share the full 1300 pixels.
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(0);
        columns->addWidget(SideBar());
        columns->addWidget(ListArea(), 1);
        columns->addWidget(InspectorArea());
        window.setCentralWidget(central);
        window.resize(1300, 550);
    } else {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.resize(900, 600);
    }
    // Installed before the window is shown, so the first paint cannot slip past the filter.
    window.installEventFilter(new FirstPaintProbe(&window));
    window.show();
    return QApplication::exec();
}
