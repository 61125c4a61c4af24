#include "usbplatform.h"

#include "udevplatform.h"

namespace {
UsbPlatform::Factory &factory()
{
    static UsbPlatform::Factory current;
    return current;
}
} // namespace

UsbPlatform::~UsbPlatform() = default;

std::unique_ptr<UsbPlatform> UsbPlatform::create()
{
    if (factory())
        return factory()();
    return std::make_unique<UdevPlatform>();
}

void UsbPlatform::setFactory(Factory replacement)
{
    factory() = std::move(replacement);
}
