// What a view that shows only a page given as text refuses: every script,
// plug-in and local or remote access of the page, and every request but the
// page's own data: address.
#pragma once

#include <QWebEngineSettings>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

class DataOnlyRequests : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // The page itself arrives as a data: address; nothing else is fetched.
        if (info.requestUrl().scheme() != QLatin1String("data"))
            info.block(true);
    }
};

inline void GuardGivenPage(QWebEnginePage *page)
{
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setUrlRequestInterceptor(new DataOnlyRequests(page));
}
