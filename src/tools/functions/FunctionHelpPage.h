// The help page of one function or event handler description: a style sheet
// in the appearance's colours, the call's signature, the description's
// paragraphs with their small inline markup, and sections of parameters,
// return values, examples (each with an "Add" link "example<k>") and objects.
// The description's own tags are kept; the view that shows the page runs no
// script and loads nothing (FunctionHelpView). Qt Core and Gui only.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace FunctionHelpPage {

// The six colours of the page, as CSS colour texts.
struct Colors
{
    QString background, text, code, inlineBackground, noteText, noteBackground;
};
// The colours of the current appearance.
Colors CurrentColors();

// A member of a description as text: fallback when absent, strings as they
// are, numbers and Booleans in their text form, arrays and objects as compact JSON.
QString Text(const QJsonObject &description, const QString &key, const QString &fallback = {});

// The six markup rules ("*bold*", "_italic_", "+underline+", "-struck-",
// "@code@", "#note#") applied in that order.
QString ApplyInlineMarkup(const QString &text);

// The page of description (the empty page for none); examples receives the
// example codes in page order, link k standing for examples[k - 1].
QString Build(const std::optional<QJsonObject> &description, const Colors &colors, QStringList &examples);

// The example number of a link address ending in "/example<k>"; 0 for any other.
int ExampleNumber(const QString &address);

} // namespace FunctionHelpPage
