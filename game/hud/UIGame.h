#pragma once

#include "framework/ui/UIPage.h"

namespace Brightwell::HarborFalcon {

// The main game screen: the page shown by default and made current again whenever another page
// closes. Its input raycaster is the one windows switch off while they are open.
class UIGame : public UIPage {
public:
    void Init() override;
    void Show() override;
    void Hide() override;

    template <class V>
    void Fields(V& v) {
        UIPage::Fields(v);
    }
};

}  // namespace Brightwell::HarborFalcon
