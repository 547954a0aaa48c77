/*
 * Passes the outcome of a load or an update on towards the view; the text may be absent.
 */
#pragma once

#include <QString>

#include <optional>

class INotesPresenter {
public:
    virtual ~INotesPresenter() = default;
    virtual void presentLoadData(const std::optional<QString> &text) = 0;
    virtual void presentUpdateText(const std::optional<QString> &text) = 0;
};
