// The details of one universe entry, shown in a popover over its row: name and
// channels, the input protocol with its settings on the left, the output
// protocol with its settings on the right; each side shows only the rows its
// protocol uses, filled from the stored entry. The window never writes by
// itself: its opener calls DoApply when it closes (Escape included) or when
// the page is left. Closing without a change writes nothing.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class Popover;
class QLabel;
class ShowConfig;
class SuperCheckbox;
class SuperPopupMenu;
class SuperSeparator;
class SuperTextField;

class DMXUniverseDetailsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 428;
    static constexpr int kHeight = 258;

    // The section's tree as it stands at each read and write (a reload or a
    // revert replaces it); none once the section has gone.
    using TreeSource = std::function<ShowConfig *()>;
    // path: "dmx,universes," + index + ",".
    DMXUniverseDetailsWindow(TreeSource tree, const QString &path, QWidget *parent = nullptr);

    const QString &path() const { return mPath; }
    // Writes what the window shows into the entry and raises Changed; nothing
    // when nothing was changed since it opened. A refused write changes
    // nothing and raises ApplyFailed.
    void DoApply();
    // Closing follows once when the popover closes, however it closes.
    void Attach(Popover *popover);

    SuperTextField *NameField() const { return mNameField; }
    SuperTextField *ChannelsField() const { return mChannelsField; }
    SuperPopupMenu *RxProtocolMenu() const { return mRxProtocolMenu; }
    SuperTextField *RxUniverseField() const { return mRxUniverseField; }
    SuperCheckbox *RxUniverseAnyCheckbox() const { return mRxUniverseAnyCheckbox; }
    SuperPopupMenu *RxArtNetMenu() const { return mRxArtNetMenu; }
    SuperPopupMenu *RxArtSubMenu() const { return mRxArtSubMenu; }
    SuperPopupMenu *RxArtUnivMenu() const { return mRxArtUnivMenu; }
    SuperPopupMenu *RxPortMenu() const { return mRxPortMenu; }
    SuperPopupMenu *RxPriorityMenu1() const { return mRxPriorityMenu1; }
    SuperPopupMenu *RxPriorityMenu2() const { return mRxPriorityMenu2; }
    SuperPopupMenu *TxProtocolMenu() const { return mTxProtocolMenu; }
    SuperTextField *TxUniverseField() const { return mTxUniverseField; }
    SuperCheckbox *TxUniverseAnyCheckbox() const { return mTxUniverseAnyCheckbox; }
    SuperPopupMenu *TxArtNetMenu() const { return mTxArtNetMenu; }
    SuperPopupMenu *TxArtSubMenu() const { return mTxArtSubMenu; }
    SuperPopupMenu *TxArtUnivMenu() const { return mTxArtUnivMenu; }
    SuperPopupMenu *TxPortMenu() const { return mTxPortMenu; }
    SuperPopupMenu *TxPriorityMenu() const { return mTxPriorityMenu; }
    SuperTextField *TxChannelsField1() const { return mTxChannelsField1; }
    SuperTextField *TxChannelsField2() const { return mTxChannelsField2; }
    SuperPopupMenu *TxModeMenu() const { return mTxModeMenu; }
    SuperTextField *TxAddressField() const { return mTxAddressField; }
    SuperCheckbox *TxChromasicCheckbox() const { return mTxChromasicCheckbox; }
    SuperCheckbox *TxSyncCheckbox() const { return mTxSyncCheckbox; }
    QLabel *RxLabel() const { return mRxLabel; }
    // The output address that applying stores (the last address the field held that reads as one).
    quint32 outputAddress() const { return mAddress; }

    void DisplayRxProtocol(qint64 protocol);
    void DisplayTxProtocol(qint64 protocol);

signals:
    void Changed();
    void Closing();
    void ApplyFailed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *Label(const QString &text, int x, int y, int width);
    SuperTextField *Field(int x, int y, int width, qint64 pinMin, qint64 pinMax, bool digits);
    SuperPopupMenu *Menu(const QString &itemList, int x, int y, int width);
    void Place(const QList<QWidget *> &controls, int row);
    void PopulateUIFromConfig();
    void AdjustWindowHeight();
    void KiNETUniverse(SuperTextField *field, SuperCheckbox *any, qint64 universe);
    void ArtNetSplit(qint64 universe, SuperPopupMenu *net, SuperPopupMenu *sub, SuperPopupMenu *univ);
    void ShowAddress(quint32 address, bool enabled);
    // Takes a typed address when it reads as one; otherwise beeps and shows the last one.
    void CommitAddress();
    QStringList Shown() const;
    void RaiseClosing();

    void RxProtocolMenu_UserChanged();
    void TxProtocolMenu_UserChanged();
    void TxModeMenu_UserChanged();
    void UniverseAny_UserChanged(SuperCheckbox *box, SuperTextField *field);
    void RxPriorityMenu1_UserChanged();
    void RxPriorityMenu2_UserChanged();

    ShowConfig &Tree() const;

    TreeSource mTree;
    QString mPath;
    quint32 mAddress = 0;
    QStringList mOpenedWith;
    bool mClosingRaised = false;

    SuperTextField *mNameField = nullptr;
    SuperTextField *mChannelsField = nullptr;
    SuperSeparator *mSeparator = nullptr;
    QLabel *mRxLabel = nullptr;
    QLabel *mTxLabel = nullptr;
    QLabel *mRxProtocolLabel = nullptr;
    SuperPopupMenu *mRxProtocolMenu = nullptr;
    QLabel *mRxUniverseLabel = nullptr;
    SuperTextField *mRxUniverseField = nullptr;
    SuperCheckbox *mRxUniverseAnyCheckbox = nullptr;
    QLabel *mRxArtAddrLabel = nullptr;
    SuperPopupMenu *mRxArtNetMenu = nullptr;
    SuperPopupMenu *mRxArtSubMenu = nullptr;
    SuperPopupMenu *mRxArtUnivMenu = nullptr;
    QLabel *mRxPortLabel = nullptr;
    SuperPopupMenu *mRxPortMenu = nullptr;
    QLabel *mRxPriorityLabel1 = nullptr;
    SuperPopupMenu *mRxPriorityMenu1 = nullptr;
    QLabel *mRxPriorityLabel2 = nullptr;
    SuperPopupMenu *mRxPriorityMenu2 = nullptr;
    QLabel *mTxProtocolLabel = nullptr;
    SuperPopupMenu *mTxProtocolMenu = nullptr;
    QLabel *mTxUniverseLabel = nullptr;
    SuperTextField *mTxUniverseField = nullptr;
    SuperCheckbox *mTxUniverseAnyCheckbox = nullptr;
    QLabel *mTxArtAddrLabel = nullptr;
    SuperPopupMenu *mTxArtNetMenu = nullptr;
    SuperPopupMenu *mTxArtSubMenu = nullptr;
    SuperPopupMenu *mTxArtUnivMenu = nullptr;
    QLabel *mTxPortLabel = nullptr;
    SuperPopupMenu *mTxPortMenu = nullptr;
    QLabel *mTxPriorityLabel = nullptr;
    SuperPopupMenu *mTxPriorityMenu = nullptr;
    QLabel *mTxChannelsLabel1 = nullptr;
    SuperTextField *mTxChannelsField1 = nullptr;
    QLabel *mTxChannelsLabel2 = nullptr;
    SuperTextField *mTxChannelsField2 = nullptr;
    QLabel *mTxModeLabel = nullptr;
    SuperPopupMenu *mTxModeMenu = nullptr;
    QLabel *mTxAddressLabel = nullptr;
    SuperTextField *mTxAddressField = nullptr;
    SuperCheckbox *mTxChromasicCheckbox = nullptr;
    SuperCheckbox *mTxSyncCheckbox = nullptr;
};
