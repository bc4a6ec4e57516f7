// placeholder
namespace hh::headless {}
