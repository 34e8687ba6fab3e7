/*
 * Answers questions about the authored product list by walking it afresh on each call, skipping
 * null entries and keeping the authored order. Init prepares each product and collects the types
 * present; the page queries read the list directly and do not depend on it. The returned pointers
 * refer to products the database's references hold, so callers do not own them.
 */
#include "framework/store/StoreDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Brightwell {

namespace {
// The pages that the dictionary and the page counts go through; a new page name has to be added
// here to appear in either.
constexpr StorePageName kPages[] = {StorePageName::Page1, StorePageName::Page2, StorePageName::Page3};
}  // namespace

void StoreDatabase::Init() {
    // Cleared first so that a repeated Init does not keep types from an earlier list.
    AllTypesList.clear();
    for (const auto& product : products) {
        if (!product) continue;
        product->Init();
        if (std::find(AllTypesList.begin(), AllTypesList.end(), product->type) == AllTypesList.end())
            AllTypesList.push_back(product->type);
    }
    engine::Log::Info("[Store Database]: Initialized!");
}

std::vector<std::int32_t> StoreDatabase::DefaultProductIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& product : products)
        if (product && product->isDefault) ids.push_back(product->id);
    if (ids.empty())
        engine::Log::Error(
            "[Store Module]: No default skins was found. You probably need to add at least one. Default skins will be "
            "unlocked and selected on the first launch.");
    return ids;
}

std::vector<StoreProduct*> StoreDatabase::GetAllProductsByPage(StorePageName page) const {
    std::vector<StoreProduct*> found;
    for (const auto& product : products)
        if (product && product->page == page) found.push_back(product.Get());
    return found;
}

std::vector<StoreProduct*> StoreDatabase::GetProductsByPage(StoreProductType type, StorePageName page) const {
    std::vector<StoreProduct*> found;
    for (const auto& product : products)
        if (product && product->type == type && product->page == page) found.push_back(product.Get());
    return found;
}

std::map<StorePageName, std::vector<StoreProduct*>> StoreDatabase::GetProductsByPageDictionary(
    StoreProductType type) const {
    std::map<StorePageName, std::vector<StoreProduct*>> byPage;
    // Assigned even when the result is empty, so callers can look up any of these pages without a
    // missing key.
    for (StorePageName page : kPages) byPage[page] = GetProductsByPage(type, page);
    return byPage;
}

std::vector<std::int32_t> StoreDatabase::GetPagesAmountPerProducts() const {
    // Starting at -1 gives an empty result when there are no products, since the size is the
    // highest type plus one. With products of type 0 on Page1 and Page3, the result is one entry,
    // 2. A type value below the highest that no product uses gets 0.
    std::int32_t highestType = -1;
    for (const auto& product : products)
        if (product) highestType = std::max(highestType, static_cast<std::int32_t>(product->type));
    std::vector<std::int32_t> pages(static_cast<std::size_t>(highestType + 1), 0);
    for (std::size_t t = 0; t < pages.size(); ++t)
        for (StorePageName page : kPages)
            if (!GetProductsByPage(static_cast<StoreProductType>(t), page).empty()) ++pages[t];
    return pages;
}

}  // namespace Brightwell
