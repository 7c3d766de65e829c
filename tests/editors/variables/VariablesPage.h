// The variables page opened in the test window over /variables.cfg (on the
// live show with the WebSocket up, so "STAT" and "VARL" reach it), and the
// records of a "VARL" list.
#pragma once

#include "EditorFixture.h"
#include "TestSupport.h"
#include "device/controller/Morvantis.h"
#include "editors/variables/VariablesEditorPanel.h"

#include <gtest/gtest.h>
#include <optional>

namespace VariablesPage {

// name NUL value NUL, padded to the next multiple of 4.
inline QByteArray Record(const QByteArray &name, const QByteArray &value)
{
    QByteArray bytes = name + '\0' + value + '\0';
    while (bytes.size() % 4 != 0)
        bytes += '\0';
    return bytes;
}

// The file written (none: the show has no such file, as a new show), the page
// shown and its load answered.
inline VariablesEditorPanel *Open(EditorFixture &f, const std::optional<QByteArray> &text)
{
    if (text) {
        EXPECT_TRUE(f.show.write("variables.cfg", *text));
    }
    if (f.show.live() && !f.show.controller.isWebSocketConnected()) {
        f.show.controller.model = 0x2042;
        f.show.controller.serial = QStringLiteral("30001");
        f.show.controller.WebSocketEstablish();
        EXPECT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
    }
    auto *panel = new VariablesEditorPanel;
    f.view->ShowPanel(panel, {});
    EXPECT_TRUE(TestSupport::waitFor([panel] { return panel->loaded() || panel->isEnabled(); }))
        << "the load answers";
    return panel;
}

} // namespace VariablesPage
