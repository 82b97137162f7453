#include "mfc/CDialog.h"

#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"
#include "mfc/DialogUnits.h"
#include "mfc/FrameResources.h"
#include "mfc/ModalDialogDriver.h"
#include "mfc/SpinButtonWidget.h"
#include "mfc/WidgetText.h"
#include "text/FontMapping.h"
#include "win32/HelpCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// The Qt dialog of a CDialog: Escape and Enter without a default button become the Cancel and
// OK commands of the dialog, and F1 asks the dialog for help on the control with the focus.
class DialogWidget final : public QDialog {
public:
    explicit DialogWidget(QWidget* parent) : QDialog(parent) {}

    void accept() override { Command(IDOK); }
    void reject() override { Command(IDCANCEL); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        CWnd* dialog = CWnd::FromWidget(this);
        if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier || dialog == nullptr) {
            QDialog::keyPressEvent(event);
            return;
        }
        HELPINFO info{HELPINFO_WINDOW, FocusedControlId()};
        dialog->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    }

private:
    // The id of the control window that holds the focus, 0 when none does.
    int FocusedControlId() const
    {
        for (const QWidget* widget = focusWidget(); widget != nullptr && widget != this;
             widget = widget->parentWidget()) {
            if (const CWnd* control = CWnd::FromWidget(widget)) {
                return static_cast<int>(control->GetDlgCtrlID());
            }
        }
        return 0;
    }

    void Command(UINT id)
    {
        if (CWnd* dialog = CWnd::FromWidget(this)) {
            dialog->SendMessage(WM_COMMAND, id, 0);
        }
    }
};

// The fonts the templates name, by the families installed with the program.
QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    const std::string face = dialogTemplate.fontFace != nullptr ? dialogTemplate.fontFace : "MS Sans Serif";
    QFont font = FontOfFace(face);
    const int points = dialogTemplate.fontPoints > 0 ? dialogTemplate.fontPoints : 8;
    font.setPixelSize((points * kScreenDpi + kPointsPerInch / 2) / kPointsPerInch);
    return font;
}

QWidget* MakeWidget(DialogControlKind kind, QWidget* parent)
{
    switch (kind) {
    case DialogControlKind::Static: {
        auto* label = new QLabel(parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case DialogControlKind::Edit:
        return new QLineEdit(parent);
    case DialogControlKind::MultiLineEdit:
        return new QPlainTextEdit(parent);
    case DialogControlKind::PushButton:
        return new QPushButton(parent);
    case DialogControlKind::DefPushButton: {
        auto* button = new QPushButton(parent);
        button->setDefault(true);
        return button;
    }
    case DialogControlKind::CheckBox:
        return new QCheckBox(parent);
    case DialogControlKind::RadioButton: {
        // Groups follow the template's WS_GROUP marks, not Qt's parent widget.
        auto* radio = new QRadioButton(parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case DialogControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        return combo;
    }
    case DialogControlKind::DropDownList:
        return new QComboBox(parent);
    case DialogControlKind::ListBox:
        return new QListWidget(parent);
    case DialogControlKind::GroupBox:
        return new QGroupBox(parent);
    case DialogControlKind::VScrollBar:
        return new QScrollBar(Qt::Vertical, parent);
    case DialogControlKind::HScrollBar:
        return new QScrollBar(Qt::Horizontal, parent);
    case DialogControlKind::Progress:
        return new QProgressBar(parent);
    case DialogControlKind::Spin:
        return new SpinButtonWidget(parent);
    }
    return new QWidget(parent);
}

// A combo box's template height is that of its dropped-down list; the closed box takes the
// height of one line, as an edit does.
constexpr short kClosedComboHeight = 12;

bool IsComboBox(DialogControlKind kind)
{
    return kind == DialogControlKind::ComboBox || kind == DialogControlKind::DropDownList;
}

// Texts beside or on a control that may run longer than the template allows for.
bool ShowsText(const CDialogControl& control)
{
    switch (control.Kind()) {
    case DialogControlKind::Static: {
        const auto* label = qobject_cast<const QLabel*>(control.Widget());
        return label != nullptr && label->frameShape() == QFrame::NoFrame;
    }
    case DialogControlKind::CheckBox:
    case DialogControlKind::RadioButton:
        return true;
    default:
        return false;
    }
}

// The innermost group box around a point, or the dialog's rectangle.
QRect ContainerOf(const QPoint& point, const QRect& dialog,
                  const std::vector<std::unique_ptr<CDialogControl>>& controls)
{
    QRect container = dialog;
    for (const auto& control : controls) {
        const QRect group = control->Widget()->geometry();
        if (control->Kind() == DialogControlKind::GroupBox && group.contains(point) &&
            container.contains(group)) {
            container = group;
        }
    }
    return container;
}

// An icon static: in place of its text, the picture of the icon resource that the text names by
// its id, centred in the control.
void ShowIcon(QLabel& label, const char* text)
{
    label.clear();
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 10);
    const IconResource* icon = end != text ? FindResource<IconResource>(static_cast<UINT>(id)) : nullptr;
    if (icon == nullptr) {
        return;
    }
    label.setAlignment(Qt::AlignCenter);
    label.setPixmap(QIcon(QString::fromLatin1(icon->path)).pixmap(label.contentsRect().size()));
}

} // namespace

const MessageMap& CDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<CDialog, CWnd>()
                                      .OnCommand(IDOK, &CDialog::OnOK)
                                      .OnCommand(IDCANCEL, &CDialog::OnCancel)
                                      .Build();
    return map;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parentWnd_(parent) {}

CDialog::~CDialog()
{
    DestroyWindow();
}

QDialog* CDialog::Widget() const
{
    return static_cast<QDialog*>(CWnd::Widget());
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (Widget() != nullptr) {
        return FALSE;
    }
    parentWnd_ = parent;
    modal_ = false;
    if (!BuildWindow(templateId)) {
        return FALSE;
    }
    OnInitDialog();
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (Widget() != nullptr || !BuildWindow(templateId_)) {
        return -1;
    }
    modal_ = true;
    ended_ = false;
    result_ = IDCANCEL;
    OnInitDialog();
    ModalDialogDriver* driver = ModalDialogDriverSlot().Get();
    if (driver != nullptr && !driver->RunsEventLoop()) {
        driver->Drive(*this);
    } else if (!ended_) {
        RunModalLoop();
    }
    const int result = result_;
    DestroyWindow();
    modal_ = false;
    return result;
}

void CDialog::RunModalLoop()
{
    QDialog* widget = Widget();
    widget->setWindowModality(Qt::ApplicationModal);
    if (ModalDialogDriver* driver = ModalDialogDriverSlot().Get()) {
        // The driver acts from inside the dialog's own loop, as a person would.
        QTimer::singleShot(0, widget, [this, driver] { driver->Drive(*this); });
    }
    widget->exec();
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    if (!modal_) {
        DestroyWindow();
    } else if (QDialog* widget = Widget()) {
        widget->done(result);
    }
}

BOOL CDialog::BuildWindow(UINT templateId)
{
    // Widgets need a widget application; without one the dialog cannot be made.
    const bool widgetsPossible = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    const DialogTemplate* dialogTemplate = FindResource<DialogTemplate>(templateId);
    if (!widgetsPossible || dialogTemplate == nullptr || GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    templateId_ = templateId;
    // Owned by its parent, or else by the main window: never a loose top-level window.
    CWnd* owner = parentWnd_ != nullptr ? parentWnd_ : AfxGetMainWnd();
    auto* widget = new DialogWidget(owner != nullptr ? owner->Widget() : nullptr);
    CreateWindowHandle(widget, owner, 0);
    widget->setFont(DialogFont(*dialogTemplate));
    const DialogUnits units(widget->font());
    widget->setFixedSize(units.ToPixelsX(dialogTemplate->cx), units.ToPixelsY(dialogTemplate->cy));
    SetWindowText(dialogTemplate->caption);
    radioGroup_ = 0;
    for (std::size_t i = 0; i < dialogTemplate->itemCount; ++i) {
        AddControl(dialogTemplate->items[i], units);
    }
    GiveTextsTheFreeRoom(units.ToPixelsX(1));
    GiveLabelsTheirControls();
    return TRUE;
}

void CDialog::AddControl(const DialogItemTemplate& item, const DialogUnits& units)
{
    QWidget* widget = MakeWidget(item.kind, Widget());
    widget->setGeometry(units.ToPixels(item.x, item.y, item.cx, IsComboBox(item.kind) ? kClosedComboHeight : item.cy));
    if (item.kind == DialogControlKind::GroupBox) {
        widget->lower(); // a frame around its controls, never over them
    }
    WidgetText::Set(*widget, item.text != nullptr ? item.text : "");
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr) {
        if ((item.style & SS_SUNKEN) != 0) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        if ((item.style & SS_TYPEMASK) == SS_ICON) {
            ShowIcon(*label, item.text);
        }
    }
    if ((item.style & WS_GROUP) != 0) {
        ++radioGroup_;
    }
    CDialogControl* before = controls_.empty() ? nullptr : controls_.back().get();
    auto control = std::make_unique<CDialogControl>(item.id, item.kind, item.style, widget, this, radioGroup_);
    if (item.kind == DialogControlKind::Spin && (item.style & UDS_AUTOBUDDY) != 0) {
        control->SetBuddy(before);
    }
    controls_.push_back(std::move(control));
}

void CDialog::GiveTextsTheFreeRoom(int gap)
{
    // A face other than the template's runs wider, and a text may change while the dialog shows:
    // a label, check box or radio button reaches to the next control on its line or to the edge
    // of its group, never over either.
    const QRect dialog = Widget()->rect();
    for (const auto& control : controls_) {
        if (!ShowsText(*control)) {
            continue;
        }
        QWidget* widget = control->Widget();
        const QRect own = widget->geometry();
        int right = ContainerOf(own.topLeft(), dialog, controls_).right() - gap;
        for (const auto& other : controls_) {
            const QRect next = other->Widget()->geometry();
            const bool sameLine = next.top() <= own.bottom() && next.bottom() >= own.top();
            if (other != control && other->Kind() != DialogControlKind::GroupBox && sameLine &&
                next.left() > own.left()) {
                right = std::min(right, next.left() - gap);
            }
        }
        if (right > own.right()) {
            widget->setGeometry(own.adjusted(0, 0, right - own.right(), 0));
        }
    }
}

void CDialog::GiveLabelsTheirControls()
{
    // A label with a mnemonic ("&Theta") shows it underlined and hands the focus to the control
    // after it, as the platform's statics do.
    for (std::size_t i = 0; i + 1 < controls_.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(controls_[i]->Widget());
        if (label != nullptr && label->text().contains('&')) {
            label->setBuddy(controls_[i + 1]->Widget());
        }
    }
}

BOOL CDialog::DestroyWindow()
{
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    CWnd::DestroyWindow();
    controls_.clear();
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Refusal&) {
        return FALSE;
    }
    return TRUE;
}

CDialogControl* CDialog::GetDlgItem(int id) const
{
    return dynamic_cast<CDialogControl*>(CWnd::GetDlgItem(id));
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control == nullptr) {
        return;
    }
    control->SetFocus();
    if (auto* dialogControl = dynamic_cast<CDialogControl*>(control)) {
        dialogControl->SetSel(0, -1);
    }
}

BOOL CDialog::SubclassDlgItem(UINT id, CWnd& replacement)
{
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [id](const auto& control) { return control->GetDlgCtrlID() == id; });
    if (found == controls_.end() || replacement.GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    QWidget* widget = (*found)->DetachWidget();
    controls_.erase(found);
    replacement.CreateWindowHandle(widget, this, id);
    replacement.PreSubclassWindow();
    return TRUE;
}

void CDialog::KeepInputToItself()
{
    if (QDialog* widget = Widget()) {
        widget->setWindowModality(Qt::ApplicationModal);
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

void CDialog::OnOK()
{
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
