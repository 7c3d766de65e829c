/*
 * Checks how URLComponents takes a URL apart and puts it together again. The constructor fills the
 * protocol, host, port, resource and parameters; ToString() builds text from their current values,
 * so it can differ from the input. Missing parts get defaults: protocol "http" and port -1.
 */
#include "transport/URLComponents.h"

#include <gtest/gtest.h>

using WebSockets::URLComponents;

// The host ends at the first ':' or '/'. A colon without digits stays in the resource, which
// itself ends at a space or '*', and the query after that is dropped. A parameter splits at its
// first '=', and a repeated name, compared without case, keeps its first spelling and its last
// value: x=1 and X=3 give x=3.
TEST(URLComponents, SplitsUrls)
{
    struct Case
    {
        QString url;
        QString protocol;
        QString host;
        // -1 stands for no port. 0 is kept in the field but left out of the text, and a number too
        // large for qint64 becomes its maximum.
        qint64 port;
        QString resource;
        QStringList parameters; // name=value in the dictionary's order
        QString text;
    };
    const Case cases[] = {
        { "ws://10.0.0.5/mvws/studio", "ws", "10.0.0.5", -1, "mvws/studio", {}, "ws://10.0.0.5/mvws/studio" },
        { "WSS://host:8443/a/b?x=1&y=2",
          "WSS",
          "host",
          8443,
          "a/b",
          { "x=1", "y=2" },
          "WSS://host:8443/a/b?x=1&y=2" },
        { "10.0.0.5:81", "http", "10.0.0.5", 81, "", {}, "http://10.0.0.5:81/" },
        { "host:abc/x", "http", "host", -1, ":abc/x", {}, "http://host/:abc/x" },
        { "host/a b?x=1", "http", "host", -1, "a", {}, "http://host/a" },
        { "h/p*x?y=1", "http", "h", -1, "p", {}, "http://h/p" },
        { "h:0/", "http", "h", 0, "", {}, "http://h/" },
        { "h:99999999999999999999999/",
          "http",
          "h",
          std::numeric_limits<qint64>::max(),
          "",
          {},
          "http://h:9223372036854775807/" },
        { "a://x", "http", "a", -1, "://x", {}, "http://a/://x" },
        { "h/r?a=1=2&flag&q=a%20b&x=1&&y=2& z=%C3%A9 &X=3",
          "http",
          "h",
          -1,
          "r",
          { "a=1=2", "flag=", "q=a b", "x=3", "y=2", "z=é" },
          "http://h/r?a=1%3D2&flag=&q=a%20b&x=3&y=2&z=%C3%A9" },
        { "h/r?  \nx=1", "http", "h", -1, "r", {}, "http://h/r" },
        { "h/r?x=1\ny=2", "http", "h", -1, "r", { "x=1" }, "http://h/r?x=1" },
        { "", "http", "", -1, "", {}, "http:///" },
    };
    for (const Case &c : cases) {
        const URLComponents url(c.url);
        EXPECT_EQ(url.Protocol, c.protocol) << qPrintable(c.url);
        EXPECT_EQ(url.Host, c.host) << qPrintable(c.url);
        EXPECT_EQ(url.Port, c.port) << qPrintable(c.url);
        EXPECT_EQ(url.Resource, c.resource) << qPrintable(c.url);
        QStringList parameters;
        for (const Dictionary::Entry &entry : url.Parameters())
            parameters << entry.key + QLatin1Char('=') + entry.value.toString();
        EXPECT_EQ(parameters, c.parameters) << qPrintable(c.url);
        EXPECT_EQ(url.ToString(), c.text) << qPrintable(c.url);
    }
}

// Edited parts are tidied only when the text is built: a blank protocol becomes http, and the
// spaces around host and resource go. In parameters a space is written %20, and '/' is escaped
// too.
TEST(URLComponents, BuildsTextFromEditedParts)
{
    URLComponents url;
    EXPECT_TRUE(url.Parameters().isEmpty());
    EXPECT_EQ(url.ParametersToString(), QString());
    url.Protocol = QStringLiteral("  ");
    url.Host = QStringLiteral(" dev ");
    url.Port = 8080;
    url.Resource = QStringLiteral(" a/b ");
    url.setParameters({ { QStringLiteral("Key"), QStringLiteral("a&b c/~") } });
    EXPECT_EQ(url.ParametersToString(), QStringLiteral("Key=a%26b%20c%2F~"));
    EXPECT_EQ(url.ToString(), QStringLiteral("http://dev:8080/a/b?Key=a%26b%20c%2F~"));
}
