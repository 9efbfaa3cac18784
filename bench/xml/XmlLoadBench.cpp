// FM_XMLNode::Load beside pugixml parsing the same bytes, and a field lookup walked on the
// element tree beside the same walk on pugixml's tree. The document is a generated review
// document just under the store's 50,000-byte limit. After the timings the program prints
// the ratios and the peak heap bytes of each load.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "HeapCounter.h"
#include "InTurns.h"
#include "ReviewDocument.h"
#include "TempHome.h"
#include "host/zqwflat.h"

namespace {

// Argument 0: a typical document (a quarter of the notes need escapes); 1: every note does.
const ReviewDocument& Document(int kind = 0) {
  static const ReviewDocument typical = MakeReviewDocument(50000, Escapes::kEveryFourthNote);
  static const ReviewDocument escaped = MakeReviewDocument(50000, Escapes::kEveryNote);
  return kind == 0 ? typical : escaped;
}

void BM_Load_FMXMLNode(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0))).text;
  for (auto _ : state) {
    FM_XMLNode root;
    benchmark::DoNotOptimize(root.Load(text.c_str(), nullptr, nullptr));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Load_FMXMLNode)->Arg(0)->Arg(1);

// pugixml as anyone would call it: default options, the encoding taken from the declaration.
void BM_Load_Pugixml(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0))).text;
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Load_Pugixml)->Arg(0)->Arg(1);

// pugixml with the options Load itself uses: the parse alone inside Load.
void BM_Load_PugixmlRawOptions(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0))).text;
  const unsigned options = pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Load_PugixmlRawOptions)->Arg(0)->Arg(1);

// pugixml asked for the result Load gives: Load's own parse options and, as Load decodes
// them itself, the references in data and attribute values expanded; the bytes taken as they
// stand, as Load takes them. The fair reference for Load.
void BM_Load_PugixmlSameResult(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0))).text;
  const unsigned options =
      pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata | pugi::parse_escapes;
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Load_PugixmlSameResult)->Arg(0)->Arg(1);

// Load and its fair reference taking turns in one loop (InTurns.h), so that a change of the
// machine's load, or the warming of the heap and the caches that the first benchmark of the
// program pays for, falls on both alike.
void BM_InTurns_Load_SameResult(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0))).text;
  const unsigned options =
      pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata | pugi::parse_escapes;
  bench::RunInTurns(
      state,
      [&] {
        FM_XMLNode root;
        benchmark::DoNotOptimize(root.Load(text.c_str(), nullptr, nullptr));
      },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8));
      });
}
BENCHMARK(BM_InTurns_Load_SameResult)->Arg(0)->Arg(1);

// The review store's lookup of one field: plan by letter, form by name, table and field by
// number, each level a walk over the children with that tag.
FM_XMLNode* FindField(FM_XMLNode& root, const FieldAddress& address) {
  unsigned plans = 0;
  for (FM_XMLNode* plan = root.GetFirst("plan", nullptr, &plans); plan; plan = root.GetNext("plan", nullptr, &plans)) {
    const char* letter = plan->GetAttrib("ver");
    if (letter == nullptr || address.plan != letter) continue;
    unsigned forms = 0;
    for (FM_XMLNode* form = plan->GetFirst("form", nullptr, &forms); form;
         form = plan->GetNext("form", nullptr, &forms)) {
      const char* name = form->GetAttrib("id");
      if (name == nullptr || address.form != name) continue;
      unsigned tables = 0;
      for (FM_XMLNode* table = form->GetFirst("table", nullptr, &tables); table;
           table = form->GetNext("table", nullptr, &tables)) {
        const char* table_id = table->GetAttrib("id");
        if (table_id == nullptr || std::atoi(table_id) != address.table) continue;
        unsigned fields = 0;
        for (FM_XMLNode* field = table->GetFirst("field", nullptr, &fields); field;
             field = table->GetNext("field", nullptr, &fields)) {
          const char* field_id = field->GetAttrib("id");
          if (field_id != nullptr && std::atoi(field_id) == address.field) return field;
        }
      }
    }
  }
  return nullptr;
}

pugi::xml_node FindField(pugi::xml_node root, const FieldAddress& address) {
  for (pugi::xml_node plan = root.child("plan"); plan; plan = plan.next_sibling("plan")) {
    if (address.plan != plan.attribute("ver").value()) continue;
    for (pugi::xml_node form = plan.child("form"); form; form = form.next_sibling("form")) {
      if (address.form != form.attribute("id").value()) continue;
      for (pugi::xml_node table = form.child("table"); table; table = table.next_sibling("table")) {
        if (std::atoi(table.attribute("id").value()) != address.table) continue;
        for (pugi::xml_node field = table.child("field"); field; field = field.next_sibling("field")) {
          if (std::atoi(field.attribute("id").value()) == address.field) return field;
        }
      }
    }
  }
  return {};
}

void BM_Lookup_FMXMLNode(benchmark::State& state) {
  FM_XMLNode root;
  root.Load(Document().text.c_str(), nullptr, nullptr);
  for (auto _ : state) {
    for (const FieldAddress& address : Document().fields) {
      FM_XMLNode* found = FindField(root, address);
      if (found == nullptr) state.SkipWithError("field not found");
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Document().fields.size()));
}
BENCHMARK(BM_Lookup_FMXMLNode);

void BM_Lookup_Pugixml(benchmark::State& state) {
  pugi::xml_document document;
  document.load_buffer(Document().text.data(), Document().text.size());
  const pugi::xml_node root = document.document_element();
  for (auto _ : state) {
    for (const FieldAddress& address : Document().fields) {
      pugi::xml_node found = FindField(root, address);
      if (!found) state.SkipWithError("field not found");
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Document().fields.size()));
}
BENCHMARK(BM_Lookup_Pugixml);

// Writing the loaded tree out again as text, beside pugixml saving its tree of the same
// document, in turns. Both write the declaration and the elements without added white space,
// escaping what their data and attribute values need, into a string that keeps its capacity.
void BM_InTurns_Serialize(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0))).text;
  FM_XMLNode root;
  if (root.Load(text.c_str(), nullptr, nullptr) == 0) std::abort();
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) std::abort();
  struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  };
  std::string ours;
  StringWriter theirs;
  ours.reserve(2 * text.size());
  theirs.text.reserve(2 * text.size());
  bench::RunInTurns(
      state,
      [&] {
        ours.clear();
        benchmark::DoNotOptimize(root.Serialize(&ours, AppendToString, false, 0));
      },
      [&] {
        theirs.text.clear();
        document.save(theirs, "", pugi::format_raw, pugi::encoding_utf8);
        benchmark::DoNotOptimize(theirs.text.data());
      });
}
BENCHMARK(BM_InTurns_Serialize)->Arg(0)->Arg(1);

// What the review module's ReadBuffer does with the store and the element class: a handle,
// the read of the document into a 50,000-byte buffer, the release, and Load.
void BM_ReadPath_StoreAndLoad(benchmark::State& state) {
  TempHome home;
  const std::string& text = Document().text;
  {
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(5, 1, 0, &status);
    ZQFlat_SetVarValue(family, 17, "ZQFIELDREVIEW", text.c_str());
    ZQFlat_ReleaseFamHandle(family, 1, &status);
  }
  std::vector<char> buffer(50000);
  for (auto _ : state) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(5, 1, 0, &status);
    ZQFlat_GetVarValue(family, 17, "ZQFIELDREVIEW", buffer.data(), static_cast<int>(buffer.size()));
    ZQFlat_ReleaseFamHandle(family, 0, &status);
    FM_XMLNode root;
    benchmark::DoNotOptimize(root.Load(buffer.data(), nullptr, nullptr));
  }
}
BENCHMARK(BM_ReadPath_StoreAndLoad);

// Keeps the time per iteration of every run, to print the ratios after the table.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median stands for the benchmark; else its single run.
    for (const Run& run : runs) {
      const auto turn_ratio = run.counters.find("ratio");
      if (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.str())) {
        times[run.run_name.str()] = run.GetAdjustedRealTime();
        if (turn_ratio != run.counters.end()) turn_ratios[run.run_name.str()] = turn_ratio->second;
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.str()] = run.GetAdjustedRealTime();
        if (turn_ratio != run.counters.end()) turn_ratios[run.run_name.str()] = turn_ratio->second;
        medians.insert(run.run_name.str());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> turn_ratios;  // the "ratio" counter of in-turns benchmarks
  std::set<std::string> medians;
};

void PrintPeaks(int kind) {
  const std::string& text = Document(kind).text;
  std::size_t ours_peak = 0;
  std::size_t ours_kept = 0;
  // On a thread of its own: a new thread keeps no blocks of trees freed before (the element
  // class keeps those for the next load of the same thread), so every byte is counted.
  std::thread([&] {
    heap_counter::StartPeak();
    FM_XMLNode root;
    root.Load(text.c_str(), nullptr, nullptr);
    ours_kept = heap_counter::InUseSinceStart();
    ours_peak = heap_counter::PeakSinceStart();
    heap_counter::StopCounting();
  }).join();
  std::size_t pugi_peak = 0;
  std::size_t pugi_kept = 0;
  {
    heap_counter::StartPeak();
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    pugi_kept = heap_counter::InUseSinceStart();
    pugi_peak = heap_counter::PeakSinceStart();
  }
  heap_counter::StopCounting();
  std::printf("heap bytes, document %d of %zu bytes with %zu fields:\n", kind, text.size(),
              Document(kind).fields.size());
  std::printf("  FM_XMLNode::Load   peak %8zu  kept by the tree %8zu\n", ours_peak, ours_kept);
  std::printf("  pugixml load       peak %8zu  kept by the tree %8zu\n", pugi_peak, pugi_kept);
}

// glibc gives the top of the heap back to the system whenever more than 128 KB lie free
// there, and every page it takes back afterwards is a page fault. A loop that makes and frees
// a 50 KB document pays for that on every iteration or on none, depending only on what
// happened to be allocated above it: the pugixml reference measured 140 to 217 us per parse
// run alone, 82 to 86 us run after other benchmarks. The heap is kept whole for the whole
// run, so every benchmark, ours and the references alike, runs on a heap in one steady state
// (the references at their fastest).
void KeepTheHeapWhole() { mallopt(M_TRIM_THRESHOLD, 1 << 30); }

}  // namespace

int main(int argc, char** argv) {
  KeepTheHeapWhole();
  heap_counter::InstallPugixmlHooks();
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&reporter](const char* ours, const char* reference) {
    const auto a = reporter.times.find(ours);
    const auto b = reporter.times.find(reference);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
    std::printf("ratio %s / %s = %.2f\n", ours, reference, a->second / b->second);
  };
  for (const char* kind : {"/0", "/1"}) {
    ratio((std::string("BM_Load_FMXMLNode") + kind).c_str(), (std::string("BM_Load_Pugixml") + kind).c_str());
    ratio((std::string("BM_Load_FMXMLNode") + kind).c_str(), (std::string("BM_Load_PugixmlRawOptions") + kind).c_str());
    ratio((std::string("BM_Load_FMXMLNode") + kind).c_str(), (std::string("BM_Load_PugixmlSameResult") + kind).c_str());
  }
  for (const char* kind : {"/0", "/1"}) {
    const auto turns = reporter.turn_ratios.find(std::string("BM_InTurns_Load_SameResult") + kind);
    if (turns != reporter.turn_ratios.end())
      std::printf("in turns: FM_XMLNode::Load%s / pugixml asked for the same result (goal <= 1.5) = %.2f\n", kind,
                  turns->second);
  }
  for (const char* kind : {"/0", "/1"}) {
    const auto turns = reporter.turn_ratios.find(std::string("BM_InTurns_Serialize") + kind);
    if (turns != reporter.turn_ratios.end())
      std::printf("in turns: FM_XMLNode::Serialize%s / pugixml saving the same document = %.2f\n", kind, turns->second);
  }
  ratio("BM_Lookup_FMXMLNode", "BM_Lookup_Pugixml");
  ratio("BM_ReadPath_StoreAndLoad", "BM_Load_Pugixml/0");
  PrintPeaks(0);
  PrintPeaks(1);
  benchmark::Shutdown();
  return 0;
}
