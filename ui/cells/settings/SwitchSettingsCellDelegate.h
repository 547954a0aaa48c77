#pragma once

// The owner of a settings switch row: told that the switch was flipped. The new state is
// not passed on; the owner decides from its stored setting.
class SwitchSettingsCellDelegate {
public:
    virtual ~SwitchSettingsCellDelegate() = default;
    virtual void didToggle() = 0;
};
