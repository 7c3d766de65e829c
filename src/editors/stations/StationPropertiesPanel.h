// The settings of one station (number, name, zone, type and its hardware rows,
// indicator colours, pages, page layout, definition counts, web access), all
// edited in the station record the stations editor hands over, each edit
// reported with DataChanged. Indicator colours are previewed on the device at
// once; the colours as last stored are sent back by DoRevert.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "show/records/Resource.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class CollapseGroup;
class ColorPropertyButton;
class HelpRegionControl;
class Morvantis;
class QLabel;
class QPushButton;
class StationResource;
class SuperCheckbox;
class SuperPopupMenu;
class SuperSpriteButton;
class SuperTextField;
class WarningIconCanvas;
class WarningListCanvas;

class StationPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kUnknownZone = -2;
    static constexpr int kIndicatorCount = 9;

    StationPropertiesPanel(Morvantis *morvantis, QObject *editorWindow, QWidget *parent = nullptr);
    ~StationPropertiesPanel() override;

    // Disables and empties the number, name and zone; the station stays held.
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to a StationResource; another kind throws and
    // changes nothing. The very station again (same number, pending number and
    // image) without refresh is taken without showing it again.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    // The record's colours become the ones the device shows when reverted.
    void DoApply();
    // Sends the remembered colour of every indicator the station changed.
    void DoRevert();
    // A size chosen in the viewport chooser, typed into both fields.
    void SetViewportHandler(qint64 width, qint64 height);

    // What a typed Number: reads as: empty is 0, and digits past what a number
    // holds read as the largest one, which no station takes (never 0 or wrapped).

    // refill: the station shown again after an edit of its own.
    void PopulateUIWithData(const std::shared_ptr<StationResource> &station, bool refill);

    // Set by the host before each CopyToFields.
    bool newResource = false;
    qint64 stationID = 0;

    std::shared_ptr<StationResource> station() const { return mStation; }

    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    SuperPopupMenu *ZoneMenu() const { return mZoneMenu; }
    SuperPopupMenu *TypeMenu() const { return mTypeMenu; }
    SuperPopupMenu *ColorMenu() const { return mColorMenu; }
    SuperPopupMenu *ButtonsMenu() const { return mButtonsMenu; }
    SuperPopupMenu *AddressMenu() const { return mAddressMenu; }
    SuperPopupMenu *HubIDMenu() const { return mHubIDMenu; }
    WarningIconCanvas *LocalAddressWarningIcon() const { return mLocalAddressWarningIcon; }
    ColorPropertyButton *IndicatorColors() const { return mIndicatorColors; }
    QPushButton *PagesAddButton() const { return mPagesAddButton; }
    SuperTextField *ViewportWidthField() const { return mViewportWidthField; }
    SuperTextField *ViewportHeightField() const { return mViewportHeightField; }
    QPushButton *ViewportChooseButton() const { return mViewportChooseButton; }
    SuperPopupMenu *ViewportScaleMenu() const { return mViewportScaleMenu; }
    SuperCheckbox *ViewportExtendCheckBox() const { return mViewportExtendCheckBox; }
    SuperPopupMenu *ButtonCountMenu() const { return mButtonCountMenu; }
    SuperPopupMenu *OutputCountMenu() const { return mOutputCountMenu; }
    SuperPopupMenu *ContactCountMenu() const { return mContactCountMenu; }
    SuperPopupMenu *PortCountMenu() const { return mPortCountMenu; }
    SuperCheckbox *WebAccessCheckBox() const { return mWebAccessCheckBox; }
    SuperSpriteButton *URLLinkButton() const { return mURLLinkButton; }
    QLabel *URLLabel() const { return mURLLabel; }
    SuperCheckbox *PasswordCheckBox() const { return mPasswordCheckBox; }
    QLabel *PasswordLabel() const { return mPasswordLabel; }
    SuperTextField *PasswordNameField() const { return mPasswordNameField; }
    SuperTextField *PasswordKeyField() const { return mPasswordKeyField; }
    WarningListCanvas *WarningList() const { return mWarningList; }
    CollapseGroup *ColorGroup() const { return mColorGroup; }
    CollapseGroup *ButtonsGroup() const { return mButtonsGroup; }
    CollapseGroup *AddressGroup() const { return mAddressGroup; }
    CollapseGroup *PagesGroup() const { return mPagesGroup; }
    CollapseGroup *LayoutGroup() const { return mLayoutGroup; }
    CollapseGroup *ResourcesGroup() const { return mResourcesGroup; }
    QList<HelpRegionControl *> HelpRegions() const { return mHelp; }

signals:
    void AddPagesAction();
    // An edit is in the record; refresh asks the host to show it again.
    void DataChanged(const ResourcePtr &record, bool refresh);
    // After a type change, before DataChanged; onlyNew limits the defaults to
    // a station being created.
    void SetDefaultStationParams(const std::shared_ptr<StationResource> &station, bool onlyNew);

private:
    void BuildForm();
    void RebuildZoneMenu();
    void ShowType();
    void ShowWebAccess();
    void RaiseDataChanged();
    void SendColor(int index, const QColor &color);

    // ---- the handlers (StationPanelHandlers.cpp)
    void NumberField_TextChanged();
    void NameField_TextChanged();
    void ZoneMenu_UserChanged();
    void TypeMenu_UserChanged();
    void ColorMenu_UserChanged();
    void ButtonsMenu_UserChanged();
    void AddressMenu_UserChanged();
    void HubIDMenu_UserChanged();
    void IndicatorColors_UserChanged();
    void PagesAddButton_Pressed();
    void ViewportWidthField_TextChanged();
    void ViewportHeightField_TextChanged();
    void ViewportChooseButton_Pressed();
    void ViewportScaleMenu_UserChanged();
    void ViewportExtendCheckBox_UserChanged();
    void ButtonCountMenu_UserChanged();
    void OutputCountMenu_UserChanged();
    void ContactCountMenu_UserChanged();
    void PortCountMenu_UserChanged();
    void WebAccessCheckBox_UserChanged();
    void URLLinkButton_Action();
    void URLLabel_Opening();
    void URLLabel_MouseDown();
    void PasswordCheckBox_UserChanged();
    void PasswordNameField_TextChanged();
    void PasswordKeyField_TextChanged();

    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<Morvantis> mMorvantis;
    QPointer<QObject> mEditorWindow;
    std::array<QColor, kIndicatorCount> mOriginalColor;
    std::shared_ptr<StationResource> mStation;

    SuperTextField *mNumberField = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperPopupMenu *mZoneMenu = nullptr;
    SuperPopupMenu *mTypeMenu = nullptr;
    SuperPopupMenu *mColorMenu = nullptr;
    SuperPopupMenu *mButtonsMenu = nullptr;
    SuperPopupMenu *mAddressMenu = nullptr;
    SuperPopupMenu *mHubIDMenu = nullptr;
    WarningIconCanvas *mLocalAddressWarningIcon = nullptr;
    ColorPropertyButton *mIndicatorColors = nullptr;
    QPushButton *mPagesAddButton = nullptr;
    SuperTextField *mViewportWidthField = nullptr;
    SuperTextField *mViewportHeightField = nullptr;
    QPushButton *mViewportChooseButton = nullptr;
    SuperPopupMenu *mViewportScaleMenu = nullptr;
    SuperCheckbox *mViewportExtendCheckBox = nullptr;
    SuperPopupMenu *mButtonCountMenu = nullptr;
    SuperPopupMenu *mOutputCountMenu = nullptr;
    SuperPopupMenu *mContactCountMenu = nullptr;
    SuperPopupMenu *mPortCountMenu = nullptr;
    SuperCheckbox *mWebAccessCheckBox = nullptr;
    SuperSpriteButton *mURLLinkButton = nullptr;
    QLabel *mURLLabel = nullptr;
    SuperCheckbox *mPasswordCheckBox = nullptr;
    QLabel *mPasswordLabel = nullptr;
    SuperTextField *mPasswordNameField = nullptr;
    SuperTextField *mPasswordKeyField = nullptr;
    WarningListCanvas *mWarningList = nullptr;
    CollapseGroup *mColorGroup = nullptr;
    CollapseGroup *mButtonsGroup = nullptr;
    CollapseGroup *mAddressGroup = nullptr;
    CollapseGroup *mPagesGroup = nullptr;
    CollapseGroup *mLayoutGroup = nullptr;
    CollapseGroup *mResourcesGroup = nullptr;
    QList<HelpRegionControl *> mHelp;
};
