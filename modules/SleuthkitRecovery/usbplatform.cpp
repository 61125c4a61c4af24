/*
 * Hands out the platform for a new drive enumerator: a factory, once set, wins over the operating
 * system's own platform.
 */
#include "usbplatform.h"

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
    return createSystemPlatform();
}

void UsbPlatform::setFactory(Factory replacement)
{
    factory() = std::move(replacement);
}
