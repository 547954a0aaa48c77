/*
 * Stands between the interactor and the screen, and holds the screen by a weak pointer so that it
 * does not keep it alive.
 */
#pragma once

#include "modules/home/home/IHomePresenter.h"
#include "modules/home/home/IHomeViewController.h"

#include <memory>

class HomePresenter : public IHomePresenter {
public:
    explicit HomePresenter(std::weak_ptr<IHomeViewController> view) : view(std::move(view)) {}

    void presentLoadData(const HomeDTO::LoadData::Response &response) override;
    void presentDate(const QString &weekday, const QString &date) override;
    void openCalendar() override;

    std::weak_ptr<IHomeViewController> view;
};
