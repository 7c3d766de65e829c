// The settings of one page of a button station: number (a pending new one),
// name, zone, the viewing PIN and the page's rules, all edited in the page
// record the stations editor hands over, each edit reported with DataChanged
// (refresh true, but a value typed into a rule row). A pending number that
// another page of the station has, or one outside 1 to 999, shows red.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"
#include "editors/definitions/DefinitionRecords.h"
#include "show/records/Resource.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class HelpRegionControl;
class Morvantis;
class MVPageMenu;
class PageResource;
class QLabel;
class RuleNameSource;
class RuleRowList;
class SuperCheckbox;
class SuperPopupMenu;
class SuperTextField;

class PagePropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    static constexpr qint64 kStationZone = DefinitionRecords::kInheritZone;
    static constexpr qint64 kNoZone = DefinitionRecords::kNoZone;
    static constexpr qint64 kUnknownZone = DefinitionRecords::kUnknownZone;

    // stationZone: the station's zone as the panel is made (empty: none).
    PagePropertiesPanel(Morvantis *morvantis, QObject *editorWindow, MVPageMenu *pageMenu,
                        const QString &stationZone, QWidget *parent = nullptr);
    ~PagePropertiesPanel() override;

    // Disables and empties the name only.
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // data holds a ResourcePtr to a PageResource; another kind throws and
    // changes nothing.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    void PopulateUIWithData(const std::shared_ptr<PageResource> &page);
    // WHENEVER this page (115) is viewed (0), with one empty action.
    static QString NewRuleText();

    // Rules (positions from 0, rows from 1).
    void AddRule(qint64 position);
    void DeleteRule(qint64 row);

    // Answers of the events with a result; an empty handler answers false.
    struct Handlers
    {
        std::function<bool(const QString &script)> TestScript;
    } handlers;

    std::shared_ptr<PageResource> page() const { return mPage; }
    bool pinEnableOverride() const { return mPINEnableOverride; }

    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    SuperPopupMenu *ZoneMenu() const { return mZoneMenu; }
    SuperCheckbox *PINCheckBox() const { return mPINCheckBox; }
    SuperTextField *PINField() const { return mPINField; }
    QLabel *RulesLabel() const { return mRulesLabel; }
    RuleRowList *RuleRows() const { return mRuleRows; }
    // Number, name, zone.
    QList<HelpRegionControl *> HelpRegions() const { return mHelp; }

signals:
    // An edit is in the record; refresh asks the host to show it again.
    void DataChanged(const ResourcePtr &record, bool refresh);
    // A page was shown and the panel's height set, or a rule row's growth
    // changed the height.
    void SizeChanged();

protected:
    virtual bool TestScript(const QString &script);

private:
    void BuildForm();
    bool UpdateHeight();
    void RebuildZoneMenu();
    void RaiseDataChanged(bool refresh);

    void NameField_TextChanged();
    void NumberField_TextChanged();
    void PINCheckBox_UserChanged();
    void PINField_TextChanged();
    void ZoneMenu_UserChanged();
    void RuleRows_UserChanged(bool refresh);

    QPointer<Morvantis> mMorvantis;
    QPointer<QObject> mEditorWindow;
    QPointer<MVPageMenu> mPageMenu;
    QString mStationZone;
    std::shared_ptr<RuleNameSource> mNames;
    std::shared_ptr<PageResource> mPage;
    // The PIN controls stay on while the PIN is empty (ticked, or erased).
    bool mPINEnableOverride = false;

    QLabel *mTitleLabel = nullptr;
    SuperTextField *mNumberField = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperPopupMenu *mZoneMenu = nullptr;
    QLabel *mSecurityLabel = nullptr;
    SuperCheckbox *mPINCheckBox = nullptr;
    SuperTextField *mPINField = nullptr;
    QLabel *mRulesLabel = nullptr;
    RuleRowList *mRuleRows = nullptr;
    QList<HelpRegionControl *> mHelp;
};
