// The sample formulas for the web page's menu: the ones the sample store is written from.
#include "store/sample_formulas.h"
#include "web_api.h"

namespace {

const SampleFormula& Sample(int32_t index) {
    return SampleFormulas()[static_cast<size_t>(index)];
}

} // namespace

int32_t qw_sample_count() {
    return static_cast<int32_t>(SampleFormulas().size());
}

const char* qw_sample_name(int32_t index) {
    return Sample(index).name.data();
}

int32_t qw_sample_name_size(int32_t index) {
    return static_cast<int32_t>(Sample(index).name.size());
}

const char* qw_sample_text(int32_t index) {
    return Sample(index).text.data();
}

int32_t qw_sample_text_size(int32_t index) {
    return static_cast<int32_t>(Sample(index).text.size());
}
