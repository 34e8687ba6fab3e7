#pragma once

// The developer console's two switches that the game reads whether or not a console is in the
// scene: both start true and only the console changes them.
//   enableRV   - off, the seagull and the coffee point do not appear;
//   isUIActive - off, a level-up skips its panel and unlocks at once.
class OrielConsoleController {
public:
    static bool IsUIActive() { return isUIActive; }
    static bool EnableRV() { return enableRV; }
    static void SetEnableRV(bool value) { enableRV = value; }
    // The console's interface key.
    static void SetUIActive(bool value) { isUIActive = value; }

    // Back to the defaults. For tests.
    static void ResetState();

private:
    static bool isUIActive;
    static bool enableRV;
};

namespace Brightwell::HarborFalcon {

// The level-up reads the interface switch through IConsoleInterfaceFlag.
void AnswerConsoleFlags();

}  // namespace Brightwell::HarborFalcon
