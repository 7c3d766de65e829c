// The "Web" topic: the cross-origin rule of the controller's web server,
// "web,corsOrigin": empty allows no other origin, "*" every origin, any other
// text the one origin typed, stored exactly as typed.
//
// Safe forms: the origin becomes a header of the controller's answers, so the
// field takes no control characters (a pasted line break or tab is dropped);
// a tree whose "web" entry is no group refuses the apply, naming the key.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

class SuperRadioButton;
class SuperRadioGroup;
class SuperTextField;

class WebSettingsPanel : public MVEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    static constexpr int kOriginLength = 127;

    explicit WebSettingsPanel(QWidget *parent = nullptr);

    SuperRadioButton *CORSDisabledRadio() const { return mCORSDisabledRadio; }
    SuperRadioButton *CORSAllRadio() const { return mCORSAllRadio; }
    SuperRadioButton *CORSOriginRadio() const { return mCORSOriginRadio; }
    SuperTextField *CORSOriginField() const { return mCORSOriginField; }
    const QString &originalCORS() const { return mOriginalCORS; }

    // The rule the controls show, and showing one.
    QString viewCORS() const;
    void setViewCORS(const QString &rule);
    void UpdateTouched();

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    bool ReadyToApply() override;
    void DoApply() override;
    void DoRevert() override;

private:
    void Choice_UserChanged();
    void CORSOriginField_TextChanged();
    bool WriteKey();

    SuperRadioGroup *mGroup = nullptr;
    SuperRadioButton *mCORSDisabledRadio = nullptr;
    SuperRadioButton *mCORSAllRadio = nullptr;
    SuperRadioButton *mCORSOriginRadio = nullptr;
    SuperTextField *mCORSOriginField = nullptr;
    QString mOriginalCORS;
};
