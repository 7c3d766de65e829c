// The device object of a show controller, found on the network or an offline
// show folder served as if it were one (local-folder mode: localFile set). The
// areas with state of their own are member objects it forwards to: the file
// channel (MorvantisFileChannel: WebDAV pool, credentials), the local folder
// (MorvantisLocalFolder), the live link (MorvantisLink: the WebSocket
// client, its caches, observers and subscriptions), the monitor windows
// (MorvantisMonitorWindows) and the set requests under way, one per setting
// (MorvantisSettingRequests). A file request takes the
// show's base path, its arguments, a listener (or none) and user data handed
// back with the answer; it returns at once whether it started.
#pragma once

#include "device/Device.h"
#include "device/DeviceResource.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/websocket/WebSocketClientDelegate.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>

class MVWebDAVSink;
class MVWebDAVSocket;
class MorvantisFileChannel;
class MorvantisLink;
class MorvantisLocalFolder;
class MorvantisMonitorWindows;
class MorvantisSettingRequests;
class WebSocketObserver;

class Morvantis : public Device, public MVHTTPListener, public WebSockets::WebSocketClientDelegate
{
    Q_OBJECT

public:
    static constexpr int kWebDAVSocketCount = 8;
    // The settings' values the Settings page offers, and so the ones a reply
    // is read as: ports in use 1 to 2, date formats 0 to 7, the NTP maximum
    // poll exponent (Max Interval) 6 to 17. Any other is not read.
    static constexpr qint64 kMostInterfaces = 2;
    static constexpr qint64 kDateFormatCount = 8;
    static constexpr qint64 kFirstMaxPoll = 6;
    static constexpr qint64 kLastMaxPoll = 17;

    Morvantis();
    ~Morvantis() override;

    // ---- Object
    void Dispose() override;
    MorvantisFileChannel &files() const { return *mFiles; }
    MorvantisLink &link() const { return *mLink; }
    MorvantisMonitorWindows &monitorWindows() const { return *mMonitors; }
    // Observer identifiers of one I/O module slot's data and one playback's data.
    static quint32 GetModuleDataMessageID(qint64 slot);
    static quint32 GetPlaybackDataMessageID(qint64 playback);
    // The NTP maximum-poll exponent and the poll interval in seconds.
    static qint64 MaxPollToSeconds(qint64 exponent);
    static qint64 SecondsToMaxPoll(qint64 seconds);
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    QString GetPreferredAddress() override;
    QString GetPreferredAddress() const;
    // The handler of ipAddress's ValueChanging: reconnects to the new address.
    void ipAddressChanging(ValueController *controller, const QVariant &previous, const QVariant &value);
    // Drops onto the controller's row: show folders and archives, firmware files.
    void DragItemDropped(const QMimeData *item) override;
    bool DragItemIsValid(const QMimeData *item) override;

    // ---- WebDAV pool and credentials (MorvantisFileChannel)
    MVWebDAVSocket *NextAvailableWebDAVSocket(const QString &basePath);
    void ReleaseWebDAVSocket(MVWebDAVSocket *socket);
    MVWebDAVSocket *webDAVSocket(int slot) const;
    // Base64 of "user:password", bound to the address it was entered for.
    QString httpAuthCache() const;
    void setHttpAuthCache(const QString &credentials);
    bool httpUnlocked() const;
    void setHttpUnlocked(bool unlocked);
    qint64 authFailCount() const;
    void setAuthFailCount(qint64 count);
    // Releases every pending HTTP request that would answer this listener.
    virtual void DequeueRequestsForListener(MVHTTPListener *listener);
    // The pool's socket has ended its request: the setting it carried goes on.
    void ReleaseHTTPSocket(MVHTTPSocket *socket) override;

    // ---- File requests
    virtual bool GetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                             MVWebDAVListener *listener, const QVariant &userData);
    virtual bool RequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                 const QVariant &userData);
    // The listener receives the same resource, as an MVWebDAVRecordPtr in the QVariant.
    virtual bool RequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                     MVWebDAVListener *listener, const QVariant &userData);
    // RequestLoadFile for a file of any size: its bytes go into sink a piece at a
    // time; once all came, FILE_ReceiveACK of kind Fetched.
    virtual bool RequestFetchFileInto(const QString &basePath, const QString &path, MVWebDAVSink *sink,
                                      MVWebDAVListener *listener, const QVariant &userData);
    virtual bool RequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
                                  MVWebDAVListener *listener, const QVariant &userData);
    // RequestStoreFile for a local file, read a piece at a time while it is sent.
    virtual bool RequestStoreLocalFile(const QString &basePath, const QString &path, const QString &sourceFile,
                                       MVWebDAVListener *listener, const QVariant &userData);
    // A pending newResID renumbers the resource before anything is sent.
    virtual bool RequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                                      MVWebDAVListener *listener, const QVariant &userData);
    virtual bool RequestDeletePath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                   const QVariant &userData);
    // doNotReplace: the renames of shows, stacks and zones keep an existing
    // destination; the device refuses with 412.
    virtual bool RequestMoveFile(const QString &basePath, const QString &sourcePath,
                                 const QString &destinationPath, MVWebDAVListener *listener,
                                 const QVariant &userData, bool doNotReplace = false);
    virtual bool RequestCopyFile(const QString &basePath, const QString &sourcePath,
                                 const QString &destinationPath, MVWebDAVListener *listener,
                                 const QVariant &userData);
    virtual bool RequestCreateDirectory(const QString &basePath, const QString &path,
                                        MVWebDAVListener *listener, const QVariant &userData);

    // ---- WebSocket link (MorvantisLink; the client's events go on to it)
    virtual void WebSocketEstablish();
    void CloseWebSocket();
    bool isWebSocketConnected() const;
    void Connected(WebSockets::WebSocketClient *client) override;
    void Error(WebSockets::WebSocketClient *client, const QString &message) override;
    void Failed(WebSockets::WebSocketClient *client) override;
    void MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data) override;
    void WebSocketReceiveMessages(const QByteArray &data);
    // The running show as "shows/<name>/", whatever form the device reported.
    QString activeShowPath() const;
    void setActiveShowPath(const QString &path);
    // True when showPath, in either form, names the running show.
    bool IsActiveShow(const QString &showPath) const;
    quint8 sdCardStatus() const;
    // Deferred calls of the link ("PRSM" 250 ms after "PSUS"); by default a
    // QTimer single shot. Tests install their own and run the calls by hand.
    using DeferredCall = std::function<void(int delayMs, std::function<void()> action)>;
    void setWebSocketDeferredCall(DeferredCall call);
    virtual void WebSocketObserverAdd(WebSocketObserver *observer, QObject *window,
                                      const QList<quint32> &identifiers);
    virtual void WebSocketObserverRemove(WebSocketObserver *observer, const QList<quint32> &identifiers);
    // Dravish commands (over HTTP), front-panel events and feature support.
    virtual bool SendDravish(const QString &command, MVHTTPListener *listener, const QVariant &userData,
                             qint64 userNumber);
    // A command that sets one setting to a value, the setting's words first and
    // the value as the last word ("SMPTE IN 1", "\"smpte.skipSeconds\" = 300"):
    // sent as SendDravish sends it without a listener, except that a change
    // made while the same setting's last command is unanswered waits for that
    // answer and only the newest goes out then (MorvantisSettingRequests).
    bool SendDravishSetting(const QString &command);
    virtual void SendFrontPanelEventMessage(qint16 event, qint16 x, qint16 y);
    virtual bool Supports(qint64 identifier);
    virtual bool TestDravish(const QString &command);
    void WebSocketSendDravish(const QString &command, qint64 number, bool flag);

    // ---- HTTP status and settings requests (MorvantisHTTP.cpp)
    // Each starts one GET of get.cgi or set.cgi at the preferred address and
    // returns whether it started: false for no address, an unreachable device
    // (the listener hears error 110 at once) or every HTTP socket busy. A set
    // request of a value (all but the password and the SD card's) waits while
    // the same setting's last one is unanswered (MorvantisSettingRequests).
    virtual bool RequestCPUInfo(MVHTTPListener *listener, qint64 userData);
    // cueStack: a cue stack ("csi"), otherwise a preset zone ("pzi").
    virtual bool RequestCueStackInfo(MVHTTPListener *listener, const QString &name, bool cueStack,
                                     const QVariant &userData);
    virtual bool RequestRecordStreamInfo(MVHTTPListener *listener);
    virtual bool RequestSetAudioVolume(qint64 volume, MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetLCDBacklight(qint64 level, MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetLCDField(qint64 field, qint64 item, MVHTTPListener *listener, qint64 userData);
    // Addresses with the first octet in the highest byte. The network and the
    // time requests give a refusing status (400 or more) to the listener as its
    // error code: an Apply waiting on them tells a refusal from a taken value.
    virtual bool RequestSetNet(const QString &name, qint64 interfaces, quint32 gateway, quint32 ipA,
                               quint32 subA, bool dhcpA, quint32 ipB, quint32 subB, bool dhcpB, quint8 netOpt,
                               MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetPassword(const QString &oldPassword, const QString &newPassword,
                                    MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetSDCard(qint64 mode, MVHTTPListener *listener, qint64 userData);
    // A station below 0 or a button below 1 leaves its part out; the colour is
    // a stored 32-bit colour (transparency in the top byte).
    virtual bool RequestSetStationColor(qint64 station, qint64 button, const QString &colorKey, quint32 color,
                                        MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetTimeManual(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute,
                                      qint64 second, const QString &timezone, quint8 format,
                                      MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetTimeNTP(const QString &ntpSource, const QString &timezone, quint8 format,
                                   MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetVariableScope(const QString &volatileList, const QString &nonVolatileList,
                                         MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSMPTEInfo(MVHTTPListener *listener, const QVariant &userData);
    // A controller that supports "LOGR" is asked over the WebSocket ("RLOG" with
    // the cursor); its log arrives to the "LOGR" observers, not the listener.
    virtual bool RequestSystemLog(MVHTTPListener *listener, const QVariant &userData, const QString &cursor);
    virtual bool RequestTimeInfo(MVHTTPListener *listener, const QVariant &userData);
    virtual bool RequestTimeStatus(MVHTTPListener *listener, const QVariant &userData);
    virtual bool RequestVariables(MVHTTPListener *listener, const QVariant &userData);
    // Sends the edited network and time settings (datagrams on the local
    // network, set.cgi requests to a remote controller) and commits them; it
    // hears the set.cgi answers as InspectorApplyThen does, with nobody waiting.
    void InspectorApply() override;
    // done hears false, once the set.cgi answers are in, when one of them was a
    // refusing status, a failed connection or no answer in time: the user is
    // told which settings were not applied, and their edits are pending again.
    void InspectorApplyThen(InspectorApplied done) override;
    bool InspectorAnswersThen(std::function<void()> heard) override;

    // ---- Online state, firmware update, packed settings (MorvantisStatus.cpp)
    // The controller's own reply fields after the common ones, each read or
    // not known (ReplyField); LAN A or B becomes the main network settings by
    // the port index, its address the one reached once it is read. An address
    // field that is not dotted IPv4 is logged. Ends by giving the WebSocket
    // its chance.
    bool UpdateFromPingString(const QStringList &fields, const QString &macAddress, qint64 portIndex,
                              const QString &address) override;
    // The time information asked for (req=ti) and refused, cut or not given:
    // its server, interval, source and zone are not known until read again
    // (a pending edit stays).
    void ForgetTimeInformation();
    // A reachable controller: 8 first generation, 3 firmware before "5.0.0d1",
    // 1 with its WebSocket connection up, else 2.
    qint64 UpdateOnlineState() override;
    // An upload that cannot start answers kFirmwareUploadNotStarted on a deferred call.
    void UpdateFirmware(const QString &file, MVHTTPListener *listener) override;
    // The packed settings: the Value forms read and set the device values, the
    // UserValue forms the user's edits, validated. An NTP source list is
    // "host+seconds" or "server host iburst minpoll m maxpoll n" lines; a part
    // of it not read (no maxpoll, an interval off the menu, no server) leaves
    // its device value not known and the user's as it was.
    quint8 formatFlagsValue() const;
    quint8 formatFlagsUserValue() const;
    void setFormatFlagsValue(quint8 flags);
    void setFormatFlagsUserValue(quint8 flags);
    // The interface count the network request carries: the user value, or
    // 1 for a controller that reported one port and no count it has (its
    // page offers no Single / Dual choice); nil when not known.
    QVariant interfacesInUse() const;
    quint8 netOptionsValue() const;
    quint8 netOptionsUserValue() const;
    void setNetOptionsValue(quint8 options);
    void setNetOptionsUserValue(quint8 options);
    QString ntpSourceListValue() const;
    QString ntpSourceListUserValue() const;
    void setNtpSourceListValue(const QString &text);
    void setNtpSourceListUserValue(const QString &text);
    QString timezoneValue() const;
    QString timezoneUserValue() const;
    void setTimezoneValue(const QString &text);
    void setTimezoneUserValue(const QString &text);
    // The public NTP pool's host name (a setting), and its first numbered
    // member, which counts as the default source too.
    static QString publicNTPPool();
    static void setPublicNTPPool(const QString &host);
    static QString publicNTPPoolMember();

    // ---- Windows, reboot, icons and menus (MorvantisWindows.cpp), through DeviceServices
    // Hands the offline show, or the active show, to the application's editor
    // window after the questions the controller's state needs.
    void OpenEditorWindow() override;
    // EditorWindow.CloseWindow: forgets the window and the subscriptions it registered.
    virtual void NotifyEditorWindowClosed(QObject *window);
    // Monitor windows (MorvantisMonitorWindows): opens one the first time,
    // afterwards brings it to the front; one that closes empties its own reference.
    void ShowCPUInfoWindow();
    void ShowFrontPanelWindow();
    void ShowPlaybacksWindow();
    void ShowStageWindow();
    void ShowSystemClockWindow();
    void ShowSystemLogWindow();
    void ShowTimecodeWindow();
    void ShowVariablesWindow();
    void ShowZonesWindow();
    void DelegateCloseCPUInfoWindow(QObject *window);
    void DelegateCloseFrontPanelWindow(QObject *window);
    void DelegateClosePlaybacksWindow(QObject *window);
    void DelegateCloseStageWindow(QObject *window);
    void DelegateCloseSystemClockWindow(QObject *window);
    void DelegateCloseSystemLogWindow(QObject *window);
    void DelegateCloseTimecodeWindow(QObject *window);
    void DelegateCloseVariablesWindow(QObject *window);
    void DelegateCloseZonesWindow(QObject *window);
    // Run by Dispose: closes every monitor and editor window open on the device.
    void CloseAllWindows();
    // After the user confirms: "REBOOT", or "FACTORY" and the "#FACTORY|" datagram.
    void Reboot(bool flag, bool factoryReset) override;
    QString GetInspectorIcon() override;
    QString GetListIcon() override;
    // The product picture's name without its size ("MV_3210"); empty: the unknown picture.
    static QString ProductPictureName(qint64 model);
    bool MenuEnableIdentify() override;
    bool MenuEnableOpenWeb() override;
    bool MenuEnableReboot() override;
    bool MenuEnableSendCommand() override;
    bool MenuEnableSetPassword() override;
    bool MenuEnableTimeSettings();
    bool MenuEnableUpdateFirmware() override;
    // The menu rules, from the model ID and the stored online state alone.
    enum class MenuAction {
        Identify,
        OpenWeb,
        Reboot,
        SendCommand,
        SetPassword,
        TimeSettings,
        UpdateFirmware
    };
    static bool MenuEnabled(MenuAction action, qint64 model, qint64 state);

    // ---- Settings
    ValueControllerSlot formatDate;
    ValueControllerSlot formatTime;
    ValueControllerSlot netOptionGigabitA;
    ValueControllerSlot netOptionGigabitB;
    ValueControllerSlot netOptionIGMPQuerierA;
    ValueControllerSlot netOptionIGMPQuerierB;
    ValueControllerSlot ntpInterval;
    ValueControllerSlot ntpMode;
    ValueControllerSlot ntpSource;
    ValueControllerSlot statusLED;
    ValueControllerSlot timezoneLocation;
    ValueControllerSlot timezoneRegion;

    // The time set by hand, the user's entry, and the moment it stood for
    // (SystemHooks' clock, ms since the epoch; 0 is now): an Apply sends it
    // moved on by the wait since, as the clock it sets would have moved.
    void setTimeUserValue(const QDateTime &typed, qint64 shownAtMs = 0);
    // The clock an Apply would send now: the hand-set time moved on since
    // its moment, else the controller's moved on by its report's age.
    QVariant timeUserValueNow() const;

    // ---- State; windows are QObjects of the window layer, held weakly
    QPointer<QObject> activeEditorWindow;
    QList<QPointer<QObject>> editorWindows;
    bool isRealDevice = true;
    qint64 lastCaptureSource = 255;
    QString showPath;

signals:
    // A STAT changed the board id: the device registry's DeviceBecameOnline.
    void DeviceBecameOnline(Morvantis *device);
    // The device list must redraw the row: DeviceManager.NotifyDeviceUpdated.
    void DeviceUpdated(Morvantis *device);

private:
    friend class MorvantisLink;
    friend class MorvantisSettingRequests;

    // The common frame of every HTTP request; query is already encoded.
    // statusIsError: a refusing status (400 or more) reaches the listener as its error code.
    // A reading (get.cgi) is heard as one (MVHTTPListener::Answer::Reading) whatever it says.
    // setting: the one setting whose value the request carries, or empty.
    bool StartHTTPRequest(const QString &path, const QByteArray &query, qint64 requestType,
                          MVHTTPListener *listener, const QVariant &userData, bool statusIsError = false,
                          const QString &setting = QString());
    // Starts the GET on a socket of the pool: the socket, or none when it did not start.
    MVHTTPSocket *SendHTTPRequest(const QString &path, const QByteArray &query, qint64 requestType,
                                  MVHTTPListener *listener, const QVariant &userData,
                                  MVHTTPListener::Answer answer);
    // The answers of the set.cgi requests one Apply started (MorvantisHTTP.cpp).
    class AppliedAnswers;
    // InspectorApply's steps; answers hears each set.cgi request.
    void ApplyInspectorSettings(AppliedAnswers *answers);
    bool ForgetPingFields() override;
    // False when a datagram field was refused: the group stays pending.
    bool ApplyNetworkSettings(AppliedAnswers *answers);
    bool ApplyTimeSettings(AppliedAnswers *answers);
    // A new active show: the navigator's list and the editor windows' isActive.
    void ActiveShowPathChanged();
    void SetFormatFlags(bool user, quint8 flags);
    void SetNetOptions(bool user, quint8 options);
    void SetNtpSourceList(bool user, const QString &text);
    void SetTimezone(bool user, const QString &text);
    // When the time was set by hand (SystemHooks' clock, ms since the epoch).
    qint64 mTimeSetAt = 0;
    // The bits of the options (4 to 7) and formats (5 to 7) bytes the page
    // does not show, as the controller last gave them: they go back so.
    quint8 mNetOptionsOtherBits = 0;
    quint8 mFormatFlagsOtherBits = 0;

    // Children, made by the constructor.
    MorvantisFileChannel *mFiles = nullptr;
    MorvantisLink *mLink = nullptr;
    MorvantisLocalFolder *mLocal = nullptr;
    MorvantisMonitorWindows *mMonitors = nullptr;
    MorvantisSettingRequests *mSettingRequests = nullptr;
};
