// The review context beside pugixml on the same generated review document of 49,999
// characters (the largest the store keeps): loading it, one field lookup, the tag counts, the
// page state and the tag listing, each beside the same work done on pugixml's tree, and the
// heap a loaded context keeps beside a loaded pugixml document; and storing a changed document
// with its audit event beside one plain SQLite write of the same bytes. After the timings the program
// prints the ratios (ours / reference; below 1 is faster).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <thread>

#include <sqlite3.h>
#include <pugixml.hpp>

#include "HeapCounter.h"
#include "InTurns.h"
#include "TempHome.h"
#include "afx/CString.h"
#include "host/zqwflat.h"
#include "queries/TagInfo.h"
#include "store/TaxRev.h"

namespace {

constexpr long kFamily = 1;
constexpr long kClient = 17;
constexpr std::size_t kDocumentSize = 49999;
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";
constexpr const char* kStates[] = {"NeedsRev", "Suspect", "Checked", "CheckedX2", "Norm", "Err"};

struct Target {
  std::string form;
  int table;
  int field;
};

struct Document {
  std::string text;    // the XML, double quotes as they are
  std::string stored;  // the stored form: quotes as bars
  Target lookup;       // the last field of plan A
  std::string page;    // a form of plan A without errors: its page state walks every field
};

// Plans B, A and 0 with forms, tables and fields, the fields spread round the tables, until
// the text is 49,999 characters; the last note is padded to hit the size exactly.
Document MakeDocument() {
  const char* const plans[] = {"B", "A", "0"};
  constexpr int kForms = 6, kTables = 4;
  std::vector<std::string> fields[3][kForms][kTables];
  const std::string frame_open = std::string(kDeclaration) + "<cli ver=\"2\" id=\"17\">";
  std::size_t size = frame_open.size() + std::strlen("</cli>");
  for (int p = 0; p < 3; ++p) {
    size += std::strlen("<plan ver=\"A\"></plan>");
    for (int f = 0; f < kForms; ++f) {
      size += std::strlen("<form id=\"F1040\"></form>");
      for (int t = 0; t < kTables; ++t) size += std::strlen("<table id=\"1\" inst=\"1\" elem=\"6\"></table>");
    }
  }
  Document document;
  int last_slot[3] = {};
  for (int n = 0;; ++n) {
    const int p = n % 3, f = (n / 3) % kForms, t = (n / (3 * kForms)) % kTables;
    // The first form of plan A never holds an error.
    const char* state = kStates[n % 6];
    if (p == 1 && f == 0 && std::strcmp(state, "Err") == 0) state = "Suspect";
    const std::string note = (n % 4 == 0) ? "" : "Compared with the bank statement, item " + std::to_string(n);
    std::string field = "<field id=\"" + std::to_string(100 + n) + "\" inst=\"" + std::to_string(n % 3 + 1) +
                        "\" state=\"" + state + "\" user=\"ab" + std::to_string(n % 7) +
                        "\" date=\"2025-03-05 14:07:31\">" + note + "</field>";
    if (size + field.size() > kDocumentSize - 40) {
      // Pad the last field of plan A to the exact size.
      auto& target = fields[1][last_slot[1] / kTables][last_slot[1] % kTables].back();
      const std::size_t pad = kDocumentSize - size;
      target.insert(target.size() - std::strlen("</field>"), std::string(pad, 'p'));
      size += pad;
      break;
    }
    size += field.size();
    fields[p][f][t].push_back(field);
    last_slot[p] = f * kTables + t;
  }
  std::string& text = document.text;
  text = frame_open;
  for (int p = 0; p < 3; ++p) {
    text += std::string("<plan ver=\"") + plans[p] + "\">";
    for (int f = 0; f < kForms; ++f) {
      text += "<form id=\"F" + std::to_string(1040 + f) + "\">";
      for (int t = 0; t < kTables; ++t) {
        text += "<table id=\"" + std::to_string(t + 1) + "\" inst=\"1\" elem=\"6\">";
        for (const std::string& field : fields[p][f][t]) text += field;
        text += "</table>";
      }
      text += "</form>";
    }
    text += "</plan>";
  }
  text += "</cli>";
  if (text.size() != kDocumentSize) {
    std::fprintf(stderr, "generated %zu characters, not %zu\n", text.size(), kDocumentSize);
    std::abort();
  }
  // The lookup target: the last field of the last table of plan A that has fields.
  const int slot = last_slot[1];
  const std::string& last = fields[1][slot / kTables][slot % kTables].back();
  document.lookup = {"F" + std::to_string(1040 + slot / kTables), slot % kTables + 1,
                     std::atoi(last.c_str() + std::strlen("<field id=\""))};
  document.page = "F1040";
  document.stored = text;
  for (char& c : document.stored)
    if (c == '"') c = '|';
  return document;
}

const Document& TheDocument() {
  static const Document document = MakeDocument();
  return document;
}

// The data folder with the document stored, for the whole run.
void StoreTheDocument() {
  static TempHome home;
  int status = 0;
  ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, 0, 0, &status);
  if (family == nullptr || ZQFlat_SetVarValue(family, kClient, "ZQFIELDREVIEW", TheDocument().stored.c_str()) != 0) {
    std::fprintf(stderr, "the document could not be stored\n");
    std::abort();
  }
  ZQFlat_ReleaseFamHandle(family, 1, &status);
}

cTaxRev& LoadedContext() {
  static cTaxRev context = [] {
    cTaxRev loaded;
    loaded.Initialise(kClient, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
    if (loaded.ReadBuffer() != 0) std::abort();
    return loaded;
  }();
  return context;
}

const pugi::xml_document& PugiDocument() {
  static pugi::xml_document document;
  static const bool loaded = document.load_string(TheDocument().text.c_str());
  if (!loaded) std::abort();
  return document;
}

// ---- loading -------------------------------------------------------------------------------

void BM_ReadBuffer(benchmark::State& state) {
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
  for (auto _ : state) benchmark::DoNotOptimize(context.ReadBuffer());
}
BENCHMARK(BM_ReadBuffer);

// pugixml asked for the result ReadBuffer's Load gives: Load's parse options (CDATA, data of
// white space only, data embedded in its element, no end-of-line or attribute normalisation)
// with the references in data and attribute values expanded, as Load decodes them; the bytes
// taken as they stand. The fair reference for ReadBuffer and Load.
constexpr unsigned kLoadResultOptions =
    pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata | pugi::parse_escapes;

void ParseAsLoad(const std::string& text) {
  pugi::xml_document document;
  benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size(), kLoadResultOptions, pugi::encoding_utf8));
}

void ParseAsAnyoneCallsIt(const std::string& text) {
  pugi::xml_document document;
  benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
}

void BM_Reference_PugixmlParse(benchmark::State& state) {
  const std::string& text = TheDocument().text;
  for (auto _ : state) ParseAsAnyoneCallsIt(text);
}
BENCHMARK(BM_Reference_PugixmlParse);

void BM_Reference_PugixmlParseSameResult(benchmark::State& state) {
  const std::string& text = TheDocument().text;
  for (auto _ : state) ParseAsLoad(text);
}
BENCHMARK(BM_Reference_PugixmlParseSameResult);

// ReadBuffer and a reference taking turns in one loop (InTurns.h), so that the heap and
// cache warming the program's first benchmarks pay for, and any change of the machine's load,
// fall on both alike. Two references: pugixml's parse of the same bytes as anyone calls it,
// and pugixml asked for the result Load gives (its parse alone, while ReadBuffer also reads
// the value from the store, about 7 us of it).
void ReadBufferInTurns(benchmark::State& state, void (*reference)(const std::string& text)) {
  const std::string& text = TheDocument().text;
  cTaxRev context;
  context.Initialise(kClient, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
  bench::RunInTurns(
      state, [&] { benchmark::DoNotOptimize(context.ReadBuffer()); }, [&] { reference(text); });
}

void BM_InTurns_ReadBuffer_Parse(benchmark::State& state) { ReadBufferInTurns(state, ParseAsAnyoneCallsIt); }
BENCHMARK(BM_InTurns_ReadBuffer_Parse);

void BM_InTurns_ReadBuffer_SameResult(benchmark::State& state) { ReadBufferInTurns(state, ParseAsLoad); }
BENCHMARK(BM_InTurns_ReadBuffer_SameResult);

// The parts of ReadBuffer, to tell where its time goes: the store read alone, the node's
// Load alone.
void BM_Step_StoreRead(benchmark::State& state) {
  static char buffer[50000];
  for (auto _ : state) {
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, 0, 0, &status);
    benchmark::DoNotOptimize(ZQFlat_GetVarValue(family, kClient, "ZQFIELDREVIEW", buffer, sizeof buffer));
    ZQFlat_ReleaseFamHandle(family, 0, &status);
  }
}
BENCHMARK(BM_Step_StoreRead);

void BM_Step_NodeLoad(benchmark::State& state) {
  const std::string& text = TheDocument().text;
  for (auto _ : state) {
    FM_XMLNode root;
    benchmark::DoNotOptimize(root.Load(text.c_str(), nullptr, nullptr));
  }
}
BENCHMARK(BM_Step_NodeLoad);

// Store read, bars to quotes and Load in a row, as ReadBuffer does them.
void BM_Step_Sum(benchmark::State& state) {
  std::unique_ptr<FM_XMLNode> tree;
  for (auto _ : state) {
    std::unique_ptr<char[]> buffer(new char[50000]());
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, 0, 0, &status);
    ZQFlat_GetVarValue(family, kClient, "ZQFIELDREVIEW", buffer.get(), 50000);
    ZQFlat_ReleaseFamHandle(family, 0, &status);
    for (char* p = buffer.get(); *p != '\0'; ++p)
      if (*p == '|') *p = '"';
    auto root = std::make_unique<FM_XMLNode>();
    root->Load(buffer.get(), nullptr, nullptr);
    tree = std::move(root);
  }
}
BENCHMARK(BM_Step_Sum);

// ---- storing -------------------------------------------------------------------------------

// One change and its store: serialise, write the value, record the audit event, each write
// on disk (synchronous=FULL).
void BM_WriteBuffer(benchmark::State& state) {
  cTaxRev context;
  context.Initialise(18, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
  {
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, 0, 0, &status);
    std::string two_plans = TheDocument().stored;
    // Plan A is the middle plan of the three: drop it.
    const std::size_t a = two_plans.find("<plan ver=|A|>"), b = two_plans.find("<plan ver=|0|>");
    two_plans.erase(a, b - a);
    ZQFlat_SetVarValue(family, 18, "ZQFIELDREVIEW", two_plans.c_str());
    ZQFlat_ReleaseFamHandle(family, 1, &status);
  }
  if (context.ReadBuffer() != 0) std::abort();
  int round = 0;
  for (auto _ : state) {
    context.SetFieldState("W1", 0, 0, 0, 1, 0, (++round & 1) != 0 ? Err : Checked, "");
    if (context.WriteBuffer() != 0) std::abort();
  }
}
BENCHMARK(BM_WriteBuffer);

// The same bytes written by one plain SQLite statement in WAL mode with synchronous=FULL.
void BM_Reference_SqliteWrite(benchmark::State& state) {
  const std::string path = std::string(std::getenv("ZQW_HOME")) + "/reference.db";
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS v(id INTEGER PRIMARY KEY, value BLOB)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO v(id, value) VALUES(1, ?1) ON CONFLICT(id) DO UPDATE SET value=excluded.value",
                     -1, &write, nullptr);
  std::string value = TheDocument().stored.substr(0, TheDocument().stored.size() * 2 / 3);
  int round = 0;
  for (auto _ : state) {
    value[100] = (++round & 1) != 0 ? 'x' : 'y';
    sqlite3_bind_blob(write, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(write) != SQLITE_DONE) std::abort();
    sqlite3_reset(write);
  }
  sqlite3_finalize(write);
  sqlite3_close(db);
}
BENCHMARK(BM_Reference_SqliteWrite);

// ---- one field -----------------------------------------------------------------------------

void BM_GetFieldState(benchmark::State& state) {
  cTaxRev& context = LoadedContext();
  const Target& target = TheDocument().lookup;
  char user[100], date[100];
  CString note;
  for (auto _ : state) {
    eFieldReviewState found = Norm;
    benchmark::DoNotOptimize(
        context.GetFieldState(target.form.c_str(), target.table, 1, 6, target.field, 0, &found, &note, user, date));
  }
  if (note.IsEmpty()) state.SkipWithError("the lookup found nothing");
}
BENCHMARK(BM_GetFieldState);

int Rank(const char* state) {
  static const std::map<std::string, int> ranks = {
      {"Err", 5}, {"Suspect", 4}, {"NeedsRev", 3}, {"Checked", 2}, {"CheckedX2", 1}};
  const auto found = ranks.find(state);
  return found == ranks.end() ? 0 : found->second;
}

int StateValue(const char* state) {
  static const char* const names[] = {"Norm", "NeedsRev", "Suspect", "Err", "Checked", "CheckedX2"};
  for (int i = 0; i < 6; ++i)
    if (std::strcmp(state, names[i]) == 0) return i;
  return 0;
}

void BM_Reference_PugixmlFieldWalk(benchmark::State& state) {
  const pugi::xml_node root = PugiDocument().document_element();
  const Target& target = TheDocument().lookup;
  char user[100], date[100];
  std::string note;
  for (auto _ : state) {
    int found = 0;
    pugi::xml_node plan = root.find_child([](pugi::xml_node n) {
      return std::strcmp(n.name(), "plan") == 0 && std::strcmp(n.attribute("ver").value(), "A") == 0;
    });
    pugi::xml_node form = plan.find_child([&](pugi::xml_node n) {
      return std::strcmp(n.name(), "form") == 0 && std::strcmp(n.attribute("id").value(), target.form.c_str()) == 0;
    });
    pugi::xml_node table = form.find_child([&](pugi::xml_node n) {
      if (std::strcmp(n.name(), "table") != 0 || n.attribute("id").as_int() != target.table) return false;
      const pugi::xml_attribute elem = n.attribute("elem");
      const pugi::xml_attribute inst = n.attribute("inst");
      return elem && elem.as_int() == 6 && (!inst || inst.as_int() == 1 || inst.as_int() <= 0);
    });
    pugi::xml_node field = table.find_child([&](pugi::xml_node n) {
      return std::strcmp(n.name(), "field") == 0 && n.attribute("id").as_int() == target.field;
    });
    if (field) {
      found = StateValue(field.attribute("state").value());
      std::snprintf(user, sizeof user, "%s", field.attribute("user").value());
      std::snprintf(date, sizeof date, "%s", field.attribute("date").value());
      note = field.text().get();
    }
    benchmark::DoNotOptimize(found);
  }
  if (note.empty()) state.SkipWithError("the lookup found nothing");
}
BENCHMARK(BM_Reference_PugixmlFieldWalk);

// ---- counts, page state, listing -----------------------------------------------------------

void BM_CountAllTags(benchmark::State& state) {
  cTaxRev& context = LoadedContext();
  int c[6];
  for (auto _ : state) benchmark::DoNotOptimize(context.CountAllTags(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5]));
}
BENCHMARK(BM_CountAllTags);

void BM_Reference_PugixmlCount(benchmark::State& state) {
  const pugi::xml_node root = PugiDocument().document_element();
  for (auto _ : state) {
    int by_state[6] = {}, notes = 0;
    for (pugi::xml_node plan : root.children("plan")) {
      if (std::strcmp(plan.attribute("ver").value(), "A") != 0) continue;
      for (pugi::xml_node form : plan.children("form"))
        for (pugi::xml_node table : form.children("table"))
          for (pugi::xml_node field : table.children("field")) {
            if (*field.text().get() != '\0') ++notes;
            for (pugi::xml_attribute a : field.attributes())
              if (std::strcmp(a.name(), "state") == 0) ++by_state[StateValue(a.value())];
          }
    }
    benchmark::DoNotOptimize(notes + by_state[1] + by_state[2] + by_state[3] + by_state[4] + by_state[5]);
  }
}
BENCHMARK(BM_Reference_PugixmlCount);

void BM_GetPageState(benchmark::State& state) {
  cTaxRev& context = LoadedContext();
  std::string page = TheDocument().page;
  bool note = false;
  for (auto _ : state) benchmark::DoNotOptimize(context.GetPageState(page.data(), &note));
}
BENCHMARK(BM_GetPageState);

// The page's most pressing state walked on pugixml's tree: plan A, the page's form, then
// every field's attributes until an error is met; `rank` orders the stored state names.
template <int (*rank)(const char*)>
void PugixmlPageWalk(benchmark::State& state) {
  const pugi::xml_node root = PugiDocument().document_element();
  const std::string& page = TheDocument().page;
  for (auto _ : state) {
    int best = 0;
    bool note = false;
    pugi::xml_node plan = root.find_child([](pugi::xml_node n) {
      return std::strcmp(n.name(), "plan") == 0 && std::strcmp(n.attribute("ver").value(), "A") == 0;
    });
    pugi::xml_node form = plan.find_child([&](pugi::xml_node n) {
      return std::strcmp(n.name(), "form") == 0 &&
             std::strncmp(n.attribute("id").value(), page.c_str(), page.size()) == 0;
    });
    for (pugi::xml_node table : form.children("table")) {
      if (best == 5) break;
      for (pugi::xml_node field : table.children("field")) {
        if (best == 5) break;
        const bool has_note = *field.text().get() != '\0';
        for (pugi::xml_attribute a : field.attributes()) {
          if (best == 5) break;
          if (has_note) note = true;
          if (std::strcmp(a.name(), "state") == 0) best = std::max(best, rank(a.value()));
        }
      }
    }
    benchmark::DoNotOptimize(best + note);
  }
}

void BM_Reference_PugixmlPageWalk(benchmark::State& state) { PugixmlPageWalk<Rank>(state); }
BENCHMARK(BM_Reference_PugixmlPageWalk);

// The same walk ranking the states as GetPageState does: the name turned into its state,
// then a switch over the states (the walk above looks each name up in a map).
int RankBySwitch(const char* name) {
  switch (StateValue(name)) {
    case 3: return 5;  // Err
    case 2: return 4;  // Suspect
    case 1: return 3;  // NeedsRev
    case 4: return 2;  // Checked
    case 5: return 1;  // CheckedX2
    default: return 0;
  }
}

void BM_Reference_PugixmlPageWalkSwitch(benchmark::State& state) { PugixmlPageWalk<RankBySwitch>(state); }
BENCHMARK(BM_Reference_PugixmlPageWalkSwitch);

int g_listed = 0;
int CountRecord(TagInfo_t* record, TagInfo_t**, int*) {
  g_listed += record->field_id;
  return 0;
}

void BM_ListAllTags(benchmark::State& state) {
  cTaxRev& context = LoadedContext();
  int count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(context.ListAllTags(nullptr, &count, CountRecord));
}
BENCHMARK(BM_ListAllTags);

template <std::size_t Size>
void CopyCut(char (&field)[Size], const char* value) {
  std::snprintf(field, Size, "%s", value);
}

void BM_Reference_PugixmlListing(benchmark::State& state) {
  const pugi::xml_node root = PugiDocument().document_element();
  CString note;
  for (auto _ : state) {
    TagInfo_t record{};
    record.note = &note;
    int visited = 0;
    for (pugi::xml_node plan : root.children("plan")) {
      if (std::strcmp(plan.attribute("ver").value(), "A") != 0) continue;
      record.plan_letter = 'A';
      for (pugi::xml_node form : plan.children("form")) {
        CopyCut(record.form_name, form.attribute("id").value());
        for (pugi::xml_node table : form.children("table")) {
          record.table = table.attribute("id").as_int();
          record.table_instance = table.attribute("inst").as_int();
          record.section_type = table.attribute("elem").as_int();
          for (pugi::xml_node field : table.children("field")) {
            CopyCut(record.state_name, "Norm");
            note = field.text().get();
            for (pugi::xml_attribute a : field.attributes()) {
              if (std::strcmp(a.name(), "id") == 0) record.field_id = a.as_int();
              else if (std::strcmp(a.name(), "inst") == 0) record.line = a.as_int();
              else if (std::strcmp(a.name(), "state") == 0) CopyCut(record.state_name, a.value());
              else if (std::strcmp(a.name(), "user") == 0) CopyCut(record.user_code, a.value());
              else if (std::strcmp(a.name(), "date") == 0) CopyCut(record.date, a.value());
            }
            CountRecord(&record, nullptr, nullptr);
            ++visited;
          }
        }
      }
    }
    benchmark::DoNotOptimize(visited);
  }
}
BENCHMARK(BM_Reference_PugixmlListing);

// ---- ratios --------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      const auto ratio = run.counters.find("ratio");
      if (ratio != run.counters.end()) turn_ratios_[run.run_name.function_name] = ratio->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_ReadBuffer", "BM_Reference_PugixmlParse"},
        {"BM_ReadBuffer", "BM_Reference_PugixmlParseSameResult"},
        {"BM_WriteBuffer", "BM_Reference_SqliteWrite"},
        {"BM_Step_NodeLoad", "BM_Reference_PugixmlParse"},
        {"BM_Step_NodeLoad", "BM_Reference_PugixmlParseSameResult"},
        {"BM_Step_StoreRead", "BM_Reference_PugixmlParse"},
        {"BM_GetFieldState", "BM_Reference_PugixmlFieldWalk"},
        {"BM_CountAllTags", "BM_Reference_PugixmlCount"},
        {"BM_GetPageState", "BM_Reference_PugixmlPageWalk"},
        {"BM_GetPageState", "BM_Reference_PugixmlPageWalkSwitch"},
        {"BM_ListAllTags", "BM_Reference_PugixmlListing"},
    };
    std::printf("\nratios (ours / reference, same run):\n");
    for (const auto& [ours, reference] : pairs) {
      const auto a = times_.find(ours), b = times_.find(reference);
      if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
      std::printf("  %-20s / %-36s %6.2f\n", ours, reference, a->second / b->second);
    }
    const std::pair<const char*, const char*> in_turns[] = {
        {"BM_InTurns_ReadBuffer_Parse", "ReadBuffer / pugixml's parse of the same bytes (goal <= 1.3)"},
        {"BM_InTurns_ReadBuffer_SameResult", "ReadBuffer / pugixml asked for Load's result (its parse alone)"},
    };
    for (const auto& [name, what] : in_turns) {
      const auto turns = turn_ratios_.find(name);
      if (turns != turn_ratios_.end()) std::printf("  in turns: %-64s %6.2f\n", what, turns->second);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> turn_ratios_;  // the "ratio" counter of in-turns benchmarks
};

// The heap a loaded context keeps, and the peak of loading it, beside pugixml's document.
void PrintMemory() {
  std::size_t context_kept = 0, context_peak = 0, pugi_kept = 0, pugi_peak = 0;
  // On a thread of its own: a new thread keeps no blocks of trees freed before (the element
  // class keeps those for the next load of the same thread), so every byte is counted.
  std::thread([&] {
    heap_counter::StartPeak();
    cTaxRev context;
    context.Initialise(kClient, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
    context.ReadBuffer();
    context_kept = heap_counter::InUseSinceStart();
    context_peak = heap_counter::PeakSinceStart();
    heap_counter::StopCounting();
  }).join();
  heap_counter::StartPeak();
  {
    pugi::xml_document document;
    document.load_buffer(TheDocument().text.data(), TheDocument().text.size());
    pugi_kept = heap_counter::InUseSinceStart();
    pugi_peak = heap_counter::PeakSinceStart();
  }
  heap_counter::StopCounting();
  std::printf("\nheap of a loaded %zu-character document:\n", TheDocument().text.size());
  std::printf("  cTaxRev after ReadBuffer   kept %8zu bytes, peak while loading %8zu bytes\n", context_kept,
              context_peak);
  std::printf("  pugixml document           kept %8zu bytes, peak while loading %8zu bytes\n", pugi_kept, pugi_peak);
  std::printf("  ratio kept %.2f, peak %.2f\n", static_cast<double>(context_kept) / static_cast<double>(pugi_kept),
              static_cast<double>(context_peak) / static_cast<double>(pugi_peak));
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
  StoreTheDocument();
  LoadedContext();
  PugiDocument();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  PrintMemory();
  benchmark::Shutdown();
  return 0;
}
