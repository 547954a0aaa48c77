#pragma once

#include "modules/common/screens/StoredInterfaceStyle.h"
#include "modules/settings/packPicker/PackPickerInteractor.h"
#include "modules/settings/packPicker/PackPickerModuleInput.h"
#include "modules/settings/packPicker/PackPickerPresenter.h"
#include "modules/settings/packPicker/PackPickerRouter.h"
#include "modules/settings/packPicker/PackPickerScreen.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/views/NibRegistry.h"
#include "platform/objectstore/PersistentContainer.h"
#include "shell/core/ErrorBuilder.h"
#include "shell/core/IAssembly.h"
#include "shell/core/ITransitionHandler.h"
#include "store/services/CoreDataService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"
#include "ui/InterfaceKitNibs.h"

#include <memory>

// Builds a pack picker, pushed inside the list settings sheet. `Kind` says what differs between
// the colour and the icon screens:
//   Binding, value            an item's cell binding (its view model is the item) and the item's
//                             member that holds what it stands for (a colour or icon name)
//   Catalogue, packTitle,     where the packs come from (Catalogue::packs()), a pack's title row
//   packValues                text and the pack's member that lists what its items stand for
//   Selection, selection      what is chosen, and how it is read from the list's settings
//   item, chosen              one item's view model for a selection, and the selection's member
//                             that names the chosen item
//   write                     the settings service's member a tap calls; false when not saved
//   Tracking, names           the screen's tracking service, and what the picker is called
template <class Kind>
class PackPickerAssembly final : public IAssembly {
public:
    using ViewController = PackPickerScreen<Kind>;
    using Input = PackPickerModuleInput<Kind>;

    PackPickerAssembly(std::shared_ptr<typename Kind::Tracking> trackingService,
                       std::shared_ptr<IListSettingsService> listSettingsService, std::shared_ptr<CoreDataService> localStorage,
                       std::shared_ptr<ITransitionHandler> transitionHandler, std::shared_ptr<IUserService> userService)
        : trackingService(std::move(trackingService))
        , listSettingsService(std::move(listSettingsService))
        , localStorage(std::move(localStorage))
        , transitionHandler(std::move(transitionHandler))
        , userService(std::move(userService))
    {}

    Module module() const override { return Module::registered(Kind::names.module); }

    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle) override
    {
        auto moduleInput = std::dynamic_pointer_cast<Input>(input);
        if (!moduleInput)
            foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
        registerStoryboard();
        auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<ViewController>(Kind::names.storyboard,
                                                                                                          Kind::names.screen);
        viewController->moduleInput = moduleInput;
        auto state = std::make_shared<PackPickerState>(moduleInput->listId, moduleInput->listSettingsType);
        viewController->interactor = std::make_shared<PackPickerInteractor<Kind>>(
            state, std::make_shared<PackPickerPresenter<Kind>>(viewController), trackingService, listSettingsService);
        viewController->router = std::make_shared<PackPickerRouter>(transitionHandler);
        viewController->viewContext = localStorage ? localStorage->persistentContainer()->viewContext() : nullptr;
        const bool tablet = kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad;
        viewController->setModalPresentationStyle(tablet ? kit::ModalPresentationStyle::formSheet
                                                         : kit::ModalPresentationStyle::automatic);
        viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
        return viewController;
    }

    std::shared_ptr<INavigationHandler> navigationHandler() override { throw ErrorBuilder::navigationHandlerNotImplemented(); }

    static void registerStoryboard()
    {
        registerInterfaceKitNibs();
        auto &bundle = kit::NibRegistry::shared();
        if (!bundle.hasStoryboard(Kind::names.storyboard))
            bundle.registerStoryboard(Kind::names.storyboard, [] { return std::make_shared<ViewController>(); });
    }

    std::shared_ptr<typename Kind::Tracking> trackingService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<CoreDataService> localStorage;
    std::shared_ptr<ITransitionHandler> transitionHandler;
    std::shared_ptr<IUserService> userService;
};
