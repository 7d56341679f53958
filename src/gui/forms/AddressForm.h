// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"
#include "gui/lookups/LookupTargets.h"

#include <QPointer>

class QTreeView;

namespace quorvex {

class PostcodeLookup;
class SameCategoryModel;

// The address form: six pages (address, contact, family, notes, photograph, display as)
// over the 58 columns of an address. The "Displayed as" name follows the name fields and
// the display format until the custom box is ticked; the contact buttons write an e-mail,
// dial a number, open the home page and search the web for the name.
class AddressForm final : public RecordForm, public PostcodePasteTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressForm)

public:
    explicit AddressForm(FormServices& services);

    static const FormDeclaration& declared();

    QTreeView* sameCategoryList() const { return m_sameCategory; }
    SameCategoryModel* sameCategoryModel() const { return m_sameCategoryModel; }

    // Recomposes "Displayed as" from the name fields and the display format, unless the
    // custom box is ticked.
    void ChangeDisplayAs();
    // The "Hello <first> <last>" e-mail to the address (Alt+M and the e-mail button).
    bool writeHelloMail();
    void pastePostcode(const PostcodePlace& place) override;

protected:
    void prepareForm() override;
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;
    void beforeWrite(RecordValues& record) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectDisplayAs();
    void connectContactActions();
    void openPostcodeLookup();
    void fillSameCategoryList();
    QString shown(const QString& column) const;

    QTreeView* m_sameCategory = nullptr;
    SameCategoryModel* m_sameCategoryModel = nullptr;
    QPointer<PostcodeLookup> m_postcodeLookup;
};

} // namespace quorvex
