/*
 * Builds a split view whose second column is a navigation stack, pushes a screen onto it, presents
 * a form sheet from that screen and saves one picture of the window per theme. The screens get a
 * title and lines at construction and turn them into labels when their views load. Animations are
 * instant, so the chain of controllers can be asserted straight after the calls. A few pixels of
 * the pictures are then sampled, which checks the sheet, the dimming and the themes without fixing
 * the exact layout.
 */
#include "KitNavSupport.h"

#include "platform/kit/text/Label.h"
#include "platform/kit/presentation/NavigationController.h"
#include "platform/kit/presentation/SplitViewController.h"
#include "platform/kit/views/StackView.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

namespace {

// A screen with a title and a few lines of text.
class TextScreen : public kit::ViewController {
public:
    TextScreen(QString title, QStringList lines, kit::Color background)
        : lines_(std::move(lines)), background_(background)
    {
        setTitle(title);
    }

protected:
    // Runs when the view is first asked for, not at construction, so the title, lines and
    // background must already be stored by then.
    void viewDidLoad() override
    {
        view()->setBackgroundColor(background_);
        auto *stack = new kit::StackView;
        stack->setAxis(kit::StackView::Axis::vertical);
        stack->setSpacing(8);
        auto *heading = new kit::Label;
        heading->setText(title());
        heading->setFont(kit::Font::systemFont(22, kit::Font::Weight::bold));
        heading->setTextColor(kit::Color::label());
        stack->addArrangedSubview(heading);
        for (const QString &line : lines_) {
            auto *l = new kit::Label;
            l->setText(line);
            l->setTextColor(kit::Color::secondaryLabel());
            stack->addArrangedSubview(l);
        }
        view()->addSubview(stack);
        // Switched off before the constraints below are activated, so that they place the stack
        // and its autoresizing mask does not.
        stack->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The bottom is left free, so the labels decide the height. The right constant is negative
        // because it is added to the right edge: in a column 300 wide the stack runs from 20 to
        // 280.
        kit::LayoutConstraint::activate({stack->topAnchor().constraint(view()->topAnchor(), 20),
                                         stack->leftAnchor().constraint(view()->leftAnchor(), 20),
                                         stack->rightAnchor().constraint(view()->rightAnchor(), -20)});
    }

private:
    QStringList lines_;
    kit::Color background_;
};

class KitNavDemo : public kitnav::KitNavTest {};

TEST_F(KitNavDemo, SplitViewWithAPushedScreenAndAFormSheetInBothThemes)
{
    // The push and the presentation finish inside their calls. Without this the asserts would need
    // steps of the virtual clock first.
    kit::ScopedInstantAnimations instant;
    auto lists = std::make_shared<TextScreen>("Lists", QStringList{"Today", "Inbox", "Groceries", "Work"},
                                              kit::Color::secondarySystemBackground());
    auto today = std::make_shared<TextScreen>("Today", QStringList{"Water the plants", "Call the bank"},
                                              kit::Color::systemBackground());
    auto nav = std::make_shared<kit::NavigationController>(today);
    auto split = std::make_shared<kit::SplitViewController>();
    split->setViewControllers({lists, nav});
    // An equal minimum and maximum pin the list column at 300, whatever share of the 1400 it would
    // get otherwise.
    split->setMinimumPrimaryColumnWidth(300);
    split->setMaximumPrimaryColumnWidth(300);
    window->resize(1400, 800);
    show(split);

    auto task = std::make_shared<TextScreen>("Water the plants", QStringList{"Due today at 18:00", "Repeats weekly"},
                                             kit::Color::systemBackground());
    nav->pushViewController(task, true);
    auto sheet = std::make_shared<TextScreen>("New task", QStringList{"Name", "Due date", "Priority"},
                                              kit::Color::systemBackground());
    sheet->setModalPresentationStyle(kit::ModalPresentationStyle::formSheet);
    task->present(sheet, true);
    // The sheet was presented from task, yet the split view reports it, because the outermost
    // controller takes up the presentation.
    ASSERT_EQ(split->presentedViewController(), sheet);
    ASSERT_EQ(nav->topViewController(), task);

    const QString out = QStringLiteral(QUILLORY_TEST_OUTPUT);
    QDir().mkpath(out);
    QList<QImage> shots;
    // The container covers the window, so this frame can be used as window coordinates in the
    // grabbed picture, given one image pixel per unit.
    const QRectF sheetFrame = sheet->view()->frame();
    for (auto style : {kit::UserInterfaceStyle::light, kit::UserInterfaceStyle::dark}) {
        window->setOverrideUserInterfaceStyle(style);
        // The event loop lays out what changed, as it does in the running program.
        QCoreApplication::processEvents();
        const QImage image = window->grab().toImage();
        const QString name = style == kit::UserInterfaceStyle::light ? "kitnav-demo-light.png" : "kitnav-demo-dark.png";
        ASSERT_TRUE(image.save(out + "/" + name));
        shots << image;
        // The sheet shows its own background; the list column beside it is dimmed.
        const QColor middle = image.pixelColor(sheetFrame.center().toPoint() + QPoint(0, 200));
        // The sample lies 200 below the sheet's centre, away from the labels that hang from its
        // top edge.
        EXPECT_EQ(middle.rgb(), sheet->view()->resolvedColor(kit::Color::systemBackground()).rgb());
        const QColor outside = image.pixelColor(QPoint(int(sheetFrame.left()) - 40, int(sheetFrame.center().y())));
        EXPECT_LT(outside.lightness(), lists->view()->resolvedColor(kit::Color::secondarySystemBackground()).lightness());
    }
    // A failed save leaves the test from inside the loop, so both pictures exist here.
    EXPECT_NE(shots[0].pixelColor(5, 5).rgb(), shots[1].pixelColor(5, 5).rgb()) << "the themes differ";
}

}  // namespace
