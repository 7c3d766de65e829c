// The device object of a show controller: the one way the application reaches a
// controller found on the network, or an offline show folder served as if it
// were one (local-folder mode: localFile set). Besides Device's identity,
// settings and HTTP pool it keeps a pool of eight WebDAV sockets and the file
// requests, the HTTP status and settings requests, the WebSocket connection with
// its caches and observers, the live monitor windows and the editor windows
// open on the controller.
//
// Every file request takes the show's base path first, then its own arguments,
// a listener (or none) and user data handed back with the answer. It returns at
// once whether it started; false means no answer will come.
//
// Source files: Morvantis.cpp (object, drops), MorvantisFiles.cpp (WebDAV pool
// and file requests), MorvantisLocal.cpp (local-folder answers),
// MorvantisWebSocket.cpp (WebSocket connection), MorvantisHTTP.cpp (status and
// settings requests, applying settings), MorvantisStatus.cpp (online state,
// firmware update, setting accessors), MorvantisWindows.cpp (editor and monitor
// windows, reboot, icons and menus).
#pragma once

#include "device/Device.h"
#include "device/DeviceResource.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPListener.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVSocketOwner.h"
#include "transport/websocket/WebSocketClientDelegate.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

class MVWebDAVSocket;
class QTimer;
class WebSocketObserver;
class WebSocketSubscription;
namespace WebSockets {
class WebSocketClient;
}
// The WebSocket message records, held as the last message of each kind.
class CmdContext;
class FrontPanelInfo;
class GeneralSubscriptionRequest;
class StreamRecordData;
class SystemStatus;
class VariablesListMesage;

class Morvantis : public Device,
                  public MVHTTPListener,
                  public MVWebDAVListener,
                  public MVWebDAVSocketOwner,
                  public WebSockets::WebSocketClientDelegate
{
    Q_OBJECT

public:
    static constexpr int kWebDAVSocketCount = 8;

    Morvantis();
    ~Morvantis() override;

    // ---- Object
    void Dispose() override;
    // Closes the WebSocket's connection at once (no closing handshake) and drops the client.
    void CloseWebSocket();
    // Observer identifiers of one I/O module slot's data and one playback's data.
    static quint32 GetModuleDataMessageID(qint64 slot);
    static quint32 GetPlaybackDataMessageID(qint64 playback);
    // The NTP maximum-poll exponent and the poll interval in seconds.
    static qint64 MaxPollToSeconds(qint64 exponent);
    static qint64 SecondsToMaxPoll(qint64 seconds);
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    QString GetPreferredAddress() override;
    // The handler of ipAddress's ValueChanging: reconnects to the new address.
    void ipAddressChanging(ValueController *controller, const QVariant &previous, const QVariant &value);

    // ---- Live monitor windows closed: each empties its own reference
    void DelegateCloseCPUInfoWindow(QObject *window);
    void DelegateCloseFrontPanelWindow(QObject *window);
    void DelegateClosePlaybacksWindow(QObject *window);
    void DelegateCloseStageWindow(QObject *window);
    void DelegateCloseSystemClockWindow(QObject *window);
    void DelegateCloseSystemLogWindow(QObject *window);
    void DelegateCloseTimecodeWindow(QObject *window);
    void DelegateCloseVariablesWindow(QObject *window);
    void DelegateCloseZonesWindow(QObject *window);

    // ---- Drops onto the controller's row: show folders and archives, firmware files
    void DragItemDropped(const QMimeData *item) override;
    bool DragItemIsValid(const QMimeData *item) override;

    // ---- WebDAV pool
    // A new socket in the lowest free slot with the base path as its prefix, or none.
    MVWebDAVSocket *NextAvailableWebDAVSocket(const QString &basePath);
    void ReleaseWebDAVSocket(MVWebDAVSocket *socket) override;
    MVWebDAVSocket *webDAVSocket(int slot) const;
    // Releases every pending HTTP request that would answer this listener.
    virtual void DequeueRequestsForListener(MVHTTPListener *listener);

    // ---- File requests
    virtual bool GetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                             MVWebDAVListener *listener, const QVariant &userData);
    virtual bool RequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                 const QVariant &userData);
    // The listener receives the same resource, as an MVWebDAVRecordPtr in the QVariant.
    virtual bool RequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                     MVWebDAVListener *listener, const QVariant &userData);
    virtual bool RequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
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

    // ---- The object's own file answers: they continue a renumbering store
    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override;
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override;
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override;
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override;

    // ---- Credentials of the file channel
    QString GetPreferredAddress() const override;
    QString httpAuthCache() const override { return mHttpAuthCache; }
    void setHttpAuthCache(const QString &credentials) override { mHttpAuthCache = credentials; }
    bool httpUnlocked() const override { return mHttpUnlocked; }
    void setHttpUnlocked(bool unlocked) override { mHttpUnlocked = unlocked; }
    qint64 authFailCount() const override { return mAuthFailCount; }
    void setAuthFailCount(qint64 count) override { mAuthFailCount = count; }

    // ---- Settings values, computed (device values, and the user's edits)
    quint8 formatFlagsUserValue() const;
    quint8 formatFlagsValue() const;
    quint8 netOptionsUserValue() const;
    quint8 netOptionsValue() const;
    QString ntpSourceListUserValue() const;
    QString ntpSourceListValue() const;
    QString timezoneUserValue() const;
    QString timezoneValue() const;
    // The public NTP pool's host name (a setting).
    static QString publicNTPPool();
    static void setPublicNTPPool(const QString &host);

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

    // ---- State
    // Editor windows are QObjects of the window layer, held weakly.
    QPointer<QObject> activeEditorWindow;
    QList<QPointer<QObject>> editorWindows;
    bool isRealDevice = true;
    qint64 lastCaptureSource = 255;
    QString showPath;

    // ---- WebSocket connection (MorvantisWebSocket.cpp)
    // Opens the connection when none exists and the controller qualifies.
    virtual void WebSocketEstablish();
    // Events of the current client; those of a client dropped before are ignored.
    void Connected(WebSockets::WebSocketClient *client) override;
    void Error(WebSockets::WebSocketClient *client, const QString &message) override;
    void Failed(WebSockets::WebSocketClient *client) override;
    void MessageReceived(WebSockets::WebSocketClient *client, const QByteArray &data) override;
    // Cuts one WebSocket message into device messages and handles each: caches
    // and handlers first, then the observers. A message that fails is logged and
    // skipped; a length below the 8-byte header or a "PSUS" ends the parse.
    void WebSocketReceiveMessages(const QByteArray &data);
    // "PRSM", the answer to "PSUS".
    void SendWebSocketResume();
    bool isWebSocketConnected() const;
    // Decodes "CTXD" into context; throws RuntimeException when it cannot.
    void WebSocketReceiveContextData(const QByteArray &message);
    // "SHOW": the active show path.
    void WebSocketReceiveShowInfo(const QByteArray &message);
    QString activeShowPath() const;
    void setActiveShowPath(const QString &path);
    quint8 sdCardStatus() const;
    // Deferred calls of the connection ("PRSM" 250 ms after "PSUS"); by default a
    // QTimer single shot. Tests install their own and run the calls by hand.
    using DeferredCall = std::function<void(int delayMs, std::function<void()> action)>;
    void setWebSocketDeferredCall(DeferredCall call);

    // Observers and subscriptions. Observers that are QObjects are held weakly
    // and leave when destroyed.
    virtual void WebSocketObserverAdd(WebSocketObserver *observer, QObject *window,
                                      const QList<quint32> &identifiers);
    virtual void WebSocketObserverRemove(WebSocketObserver *observer, const QList<quint32> &identifiers);
    virtual void WebSocketObserversNotify(quint32 identifier, const std::optional<QByteArray> &data);
    void WebSocketUpdateSubscriptions();
    void WebSocketSendUnaryMessage(quint32 identifier);

    // Dravish commands, front-panel events and feature support.
    virtual bool SendDravish(const QString &command, MVHTTPListener *listener, const QVariant &userData,
                             qint64 userNumber);
    virtual void SendFrontPanelEventMessage(qint16 event, qint16 x, qint16 y);
    virtual bool Supports(qint64 identifier);
    virtual bool TestDravish(const QString &command);
    void WebSocketSendDravish(const QString &command, qint64 number, bool flag);

    // The decoded command context and the last message of each kind, header
    // included; zero until the first one, kept over disconnects.
    std::shared_ptr<CmdContext> context;
    std::shared_ptr<FrontPanelInfo> mFrontPanelInfoCache;
    std::shared_ptr<GeneralSubscriptionRequest> mLastGeneralSubscription;
    QByteArray mLastSubscriptionListStr;
    std::shared_ptr<StreamRecordData> mStreamRecordDataCache;
    std::shared_ptr<SystemStatus> mSystemStatusCache;
    std::shared_ptr<VariablesListMesage> mVariablesListCache;
    QString mActiveShowPath;
    // The current client; a client that is dropped is disconnected and deleted.
    QPointer<WebSockets::WebSocketClient> mWebSocket;
    std::shared_ptr<class WebSocketSubscriberList> mWebSocketSubscribers;
    // Live monitor windows, held weakly.
    QPointer<QObject> mCPUInfoWindow;
    QPointer<QObject> mFrontPanelWindow;
    QPointer<QObject> mPlaybacksWindow;
    QPointer<QObject> mStageWindow;
    QPointer<QObject> mSystemClockWindow;
    QPointer<QObject> mSystemLogWindow;
    QPointer<QObject> mTimecodeWindow;
    QPointer<QObject> mVariablesWindow;
    QPointer<QObject> mZonesWindow;

signals:
    // A STAT changed the board id: the device registry's DeviceBecameOnline.
    void DeviceBecameOnline(Morvantis *device);

private:
    void HandleWebSocketMessage(quint32 identifier, const QByteArray &message);
    void DropWebSocket();
    // HandleOnlineStatus of the active editor window, when it has one.
    void TellEditorWindowOnline(bool online);
    void ScheduleWebSocketCall(int delayMs, std::function<void()> action);

    DeferredCall mWebSocketDeferredCall;

public:
    // ---- end of WebSocket connection

    // ---- HTTP status and settings requests, applying settings (MorvantisHTTP.cpp)
    // Request type numbers, handed back to the listener with each answer.
    static constexpr qint64 kRecordStreamInfoRequest = 8;
    static constexpr qint64 kTimeInfoRequest = 11;
    static constexpr qint64 kSystemLogRequest = 12;
    static constexpr qint64 kVariablesRequest = 13;
    static constexpr qint64 kCPUInfoRequest = 14;
    static constexpr qint64 kTimeStatusRequest = 17;
    static constexpr qint64 kCueStackInfoRequest = 19;
    static constexpr qint64 kSetStationColorRequest = 20;
    static constexpr qint64 kSetAudioVolumeRequest = 21;
    static constexpr qint64 kSetLCDBacklightRequest = 22;
    static constexpr qint64 kSetLCDFieldRequest = 23;
    static constexpr qint64 kSetTimeRequest = 25;
    static constexpr qint64 kSetNetRequest = 26;
    static constexpr qint64 kSetVariableScopeRequest = 27;
    static constexpr qint64 kSMPTEInfoRequest = 28;
    static constexpr qint64 kSetSDCardRequest = 29;
    static constexpr qint64 kSetPasswordRequest = 30;

    // Each starts one GET of get.cgi or set.cgi at the preferred address and
    // returns whether it started: false for no address, an unreachable device
    // (the listener hears error 110 at once) or every HTTP socket busy.
    virtual bool RequestCPUInfo(MVHTTPListener *listener, qint64 userData);
    // cueStack: a cue stack ("csi"), otherwise a preset zone ("pzi").
    virtual bool RequestCueStackInfo(MVHTTPListener *listener, const QString &name, bool cueStack,
                                     const QVariant &userData);
    virtual bool RequestRecordStreamInfo(MVHTTPListener *listener);
    virtual bool RequestSetAudioVolume(qint64 volume, MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetLCDBacklight(qint64 level, MVHTTPListener *listener, qint64 userData);
    virtual bool RequestSetLCDField(qint64 field, qint64 item, MVHTTPListener *listener, qint64 userData);
    // Addresses with the first octet in the highest byte.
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
    // network, set.cgi requests to a remote controller) and commits them.
    void InspectorApply() override;

private:
    // The common frame of every request; query is already encoded.
    bool StartHTTPRequest(const QString &path, const QByteArray &query, qint64 requestType,
                          MVHTTPListener *listener, const QVariant &userData);
    // False when a datagram field was refused: the group stays pending.
    bool ApplyNetworkSettings();
    bool ApplyTimeSettings();

public:
    // ---- end of HTTP requests

public:
    // ---- Online state, firmware update, setting accessors (MorvantisStatus.cpp)
    // The controller's own reply fields after the common ones: password, active
    // show, ports, LAN B, MAC addresses, options and formats; LAN A or B becomes
    // the main network settings by the port index. An address field that is not
    // dotted IPv4 is ignored and logged. Ends by giving the WebSocket its chance.
    bool UpdateFromPingString(const QStringList &fields, const QString &macAddress, qint64 portIndex,
                              const QString &address) override;
    // A reachable controller: 8 first generation, 3 firmware before "5.0.0d1",
    // 1 with its WebSocket connection up, else 2.
    qint64 UpdateOnlineState() override;
    // Posts the file to the preferred address; an upload that cannot start
    // answers kFirmwareUploadNotStarted on a deferred call.
    void UpdateFirmware(const QString &file, MVHTTPListener *listener) override;

    // The packed settings written back into their controllers: the Value forms
    // set the device values, the UserValue forms the user's edits, validated.
    void setFormatFlagsValue(quint8 flags);
    void setFormatFlagsUserValue(quint8 flags);
    void setNetOptionsValue(quint8 options);
    void setNetOptionsUserValue(quint8 options);
    // Either form: "host+seconds" or "server host iburst minpoll m maxpoll n" lines.
    void setNtpSourceListValue(const QString &text);
    void setNtpSourceListUserValue(const QString &text);
    void setTimezoneValue(const QString &text);
    void setTimezoneUserValue(const QString &text);
    // The pool's first numbered member, which counts as the default source too.
    static QString publicNTPPoolMember();

private:
    // A new active show: the navigator's list and the editor windows' isActive.
    void ActiveShowPathChanged();
    void SetFormatFlags(bool user, quint8 flags);
    void SetNetOptions(bool user, quint8 options);
    void SetNtpSourceList(bool user, const QString &text);
    void SetTimezone(bool user, const QString &text);

public:
    // ---- end of online state

public:
    // ---- Editor windows, monitor windows, reboot, icons and menus (MorvantisWindows.cpp)
    // Editor and monitor windows are opened through DeviceServices.
    // Hands the offline show, or the active show, to the application's editor
    // window after the questions the controller's state needs.
    void OpenEditorWindow() override;
    // EditorWindow.CloseWindow: forgets the window and the subscriptions it registered.
    virtual void NotifyEditorWindowClosed(QObject *window);
    // Opens the monitor window the first time; afterwards brings it to the front.
    void ShowCPUInfoWindow();
    void ShowFrontPanelWindow();
    void ShowPlaybacksWindow();
    void ShowStageWindow();
    void ShowSystemClockWindow();
    void ShowSystemLogWindow();
    void ShowTimecodeWindow();
    void ShowVariablesWindow();
    void ShowZonesWindow();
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

signals:
    // The device list must redraw the row: DeviceManager.NotifyDeviceUpdated.
    void DeviceUpdated(Morvantis *device);

private:
    struct MonitorWindowRow;
    void ShowMonitorWindow(const MonitorWindowRow &row);

public:
    // ---- end of editor windows

private:
    struct Renumbering;
    using RenumberingPtr = std::shared_ptr<Renumbering>;

    // The file requests of local-folder mode (MorvantisLocal.cpp). Every path,
    // cleaned and with links resolved, must lie inside the show folder (the base
    // path); anything else is answered with FILE_ReceiveError 403. Answers come
    // on a deferred call, never inside the request.
    bool LocalGetDirectoryListingFromPath(const QString &basePath, const QString &path,
                                          MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestLoadFile(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                              const QVariant &userData);
    bool LocalRequestLoadResource(const QString &basePath, const DeviceResourcePtr &resource,
                                  MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestStoreFile(const QString &basePath, const QString &path, const QByteArray &data,
                               MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestStoreResource(const QString &basePath, const DeviceResourcePtr &resource,
                                   MVWebDAVListener *listener, const QVariant &userData);
    bool LocalRequestDeletePath(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                const QVariant &userData);
    bool LocalRequestMoveFile(const QString &basePath, const QString &sourcePath,
                              const QString &destinationPath, MVWebDAVListener *listener,
                              const QVariant &userData, bool doNotReplace);
    bool LocalRequestCopyFile(const QString &basePath, const QString &sourcePath,
                              const QString &destinationPath, MVWebDAVListener *listener,
                              const QVariant &userData);
    bool LocalRequestCreateDirectory(const QString &basePath, const QString &path, MVWebDAVListener *listener,
                                     const QVariant &userData);
    // The deferred answers of local-folder mode. Each record is a list: the
    // listener first, the caller's user data last; a listing is a list of item
    // records (listener, path, date, size, is-folder, user data).
    void GetDirectoryListingFromPathCallback(const QVariantList &listing);
    void RequestACKCallback(const QVariantList &record);
    void RequestErrorCallback(const QVariantList &record);
    void RequestLocalLoadFileCallback(const QVariantList &record);
    void RequestLocalLoadResourceCallback(const QVariantList &record);
    void PostLocalACK(MVWebDAVListener *listener, const QString &path, qint64 kind, const QVariant &userData);
    void PostLocalError(MVWebDAVListener *listener, qint64 code, const QString &path,
                        const QVariant &userData);
    // A path outside the show folder: logged, and answered with kOutsideShowFolder.
    void RefuseOutsideShowFolder(MVWebDAVListener *listener, const QString &path, const QVariant &userData);
    // A record that cannot be stored as it stands: FILE_ReceiveError with
    // DeviceResource::kStoreRefused on a deferred call, and nothing written.
    bool RefuseUnstorableResource(const DeviceResourcePtr &resource, MVWebDAVListener *listener,
                                  const QVariant &userData);

    // The two halves of a renumbering store that continue after an answer.
    void RemoveRenumberedSource(const RenumberingPtr &renumbering);
    void StoreMovedResource(const RenumberingPtr &renumbering);
    // Run by the constructor: the WebSocket state that MorvantisWebSocket.cpp sets up.
    void InitializeWebSocket();

    std::array<MVWebDAVSocket *, kWebDAVSocketCount> mWebDAVSocket {};
    QString mHttpAuthCache;
    bool mHttpUnlocked = false;
    qint64 mAuthFailCount = 0;
    // Declared for the HTTP answers; never created.
    QTimer *mRefreshTimer = nullptr;
};
