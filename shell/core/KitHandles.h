#pragma once

// The shell core hands view controllers around without looking inside them.
namespace kit {
class ViewController;
}
